#pragma once

#include <JuceHeader.h>

/** Reads the plug-in's state from outside: a host state blob, a preset file or a preset's text.

    Every source takes the same road: the bytes are checked and parsed safely (QvXmlText), then the root
    element must be the state's (QvFileTags::root). The result either holds that element, ready for the
    processor's loader (QvtarvexAudioProcessor::loadStateFromXML), or says why it was rejected. Nothing is
    applied here, so a rejected source never changes a processor.

    Any thread; a file is read once, as a whole.
*/
class QvStateFileReader
{
public:
    enum class Outcome
    {
        loaded,
        missing,    ///< no file of that name
        unreadable, ///< the file exists but cannot be read
        notXml,     ///< not a state blob, not valid UTF-8, or not well-formed XML (see QvXmlText)
        otherRoot   ///< XML whose root element is not the state's
    };

    class Result
    {
    public:
        Outcome getOutcome() const noexcept { return outcome; }
        bool wasLoaded() const noexcept { return outcome == Outcome::loaded; }
        /** Why the source was rejected, in words that follow its name ("holds no XML element"); empty when
            it was loaded. */
        const juce::String& getReason() const noexcept { return reason; }
        /** The state element when loaded, otherwise nullptr. */
        const juce::XmlElement* getState() const noexcept { return state.get(); }

    private:
        friend class QvStateFileReader;
        Outcome outcome = Outcome::notXml;
        juce::String reason;
        std::unique_ptr<juce::XmlElement> state;
    };

    /** A blob in the layout juce::AudioProcessor::copyXmlToBinary writes (the host's saved state). */
    static Result readBinary(const void* data, int sizeInBytes);
    /** A preset file. External entities are never resolved: no other file is read. */
    static Result readFile(const juce::File& file);
    /** numBytes of UTF-8 text (a preset file's content). */
    static Result readText(const void* data, size_t numBytes);

private:
    static Result fromElement(std::unique_ptr<juce::XmlElement> element);
    static Result rejected(Outcome outcome, const juce::String& reason);
};
