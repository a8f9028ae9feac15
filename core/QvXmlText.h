#pragma once

#include <JuceHeader.h>

/** Parses XML from outside the plug-in (host state, preset, settings and MIDI-table files) safely.

    JUCE's parser reads past the end of its text when that text holds malformed UTF-8 (a multi-byte
    sequence cut off at the end), and trusts the XML to be well-formed, so the bytes are checked before
    they are parsed (valid UTF-8, then QvXmlSyntaxCheck); text that fails gives no element, like text
    that is not XML. Files are parsed from their bytes, never through a
    file input source that would resolve external entities.
*/
class QvXmlText
{
public:
    /** The number a host state blob written by juce::AudioProcessor::copyXmlToBinary starts with. */
    static constexpr juce::uint32 binaryMagic = 0x21324356;

    /** The element in UTF-8 text of numBytes bytes (a leading byte-order mark is skipped), or nullptr. */
    static std::unique_ptr<juce::XmlElement> parse(const void* data, size_t numBytes);
    static std::unique_ptr<juce::XmlElement> parse(const juce::String& text);
    /** The element in a file, or nullptr when it cannot be read or holds no valid XML. */
    static std::unique_ptr<juce::XmlElement> parseFile(const juce::File& file);
    /** The element of a host state blob written by juce::AudioProcessor::copyXmlToBinary, or nullptr. */
    static std::unique_ptr<juce::XmlElement> fromBinary(const void* data, int sizeInBytes);
};
