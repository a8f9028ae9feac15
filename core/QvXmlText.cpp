/*
 * Parses outside XML only after the bytes pass the checks JUCE's parser relies on. Each entry
 * point reduces its input to a byte range and hands it to parse(const void*, size_t). That
 * function drops a UTF-8 byte-order mark and cuts the text at the first zero byte. Only text that
 * is valid UTF-8 and passes QvXmlSyntaxCheck reaches juce::parseXML; anything else gives nullptr.
 */
#include "core/QvXmlText.h"
#include "core/QvXmlSyntaxCheck.h"

std::unique_ptr<juce::XmlElement> QvXmlText::parse(const void* data, size_t numBytes)
{
    // The length is cast to int further down, so a length above the int range is refused here.
    if (data == nullptr || numBytes == 0 || numBytes > (size_t)std::numeric_limits<int>::max())
        return {};

    auto* text = static_cast<const char*>(data);
    if (numBytes >= 3 && (juce::uint8)text[0] == 0xef && (juce::uint8)text[1] == 0xbb &&
        (juce::uint8)text[2] == 0xbf)
    {
        text += 3;
        numBytes -= 3;
    }
    // Up to the first zero byte, as the parser reads it.
    numBytes = (size_t)(std::find(text, text + numBytes, '\0') - text);
    // A text that starts with a zero byte, or holds only the byte-order mark, is empty at this
    // point and gives nullptr.
    if (numBytes == 0 || !juce::CharPointer_UTF8::isValidString(text, (int)numBytes) ||
        !QvXmlSyntaxCheck::isWellFormed(text, numBytes))
        return {};
    return juce::parseXML(juce::String::fromUTF8(text, (int)numBytes));
}

std::unique_ptr<juce::XmlElement> QvXmlText::parse(const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();
    // The raw UTF-8 text ends at its first zero byte, so strlen gives its length.
    return parse(utf8, std::strlen(utf8));
}

std::unique_ptr<juce::XmlElement> QvXmlText::parseFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.existsAsFile() || !file.loadFileAsData(bytes))
        return {};
    return parse(bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> QvXmlText::fromBinary(const void* data, int sizeInBytes)
{
    // The layout copyXmlToBinary writes: a magic number, the text's length, the UTF-8 text.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt(data) != binaryMagic)
        return {};
    const auto statedLength = (int)juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (statedLength <= 0)
        return {};
    // The text is whichever is shorter, the stated length or the bytes after the 8-byte header.
    // For example, sizeInBytes 20 with a stated length of 100 parses 12 bytes.
    return parse(juce::addBytesToPointer(data, 8), (size_t)juce::jmin(sizeInBytes - 8, statedLength));
}
