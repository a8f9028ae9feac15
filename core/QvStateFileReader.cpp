/*
 * Turns a host blob, preset text or preset file into a Result. Each entry parses its bytes through
 * QvXmlText and passes the element to fromElement, which rejects a null element as notXml and a
 * foreign root as otherRoot, and otherwise moves the element into a loaded Result. Only readFile
 * adds failures of its own, missing and unreadable, which it checks before any byte is parsed.
 */
#include "core/QvStateFileReader.h"
#include "core/QvFileTags.h"
#include "core/QvXmlText.h"

QvStateFileReader::Result QvStateFileReader::rejected(Outcome outcome, const juce::String& reason)
{
    Result result;
    result.outcome = outcome;
    result.reason = reason;
    return result;
}

QvStateFileReader::Result QvStateFileReader::fromElement(std::unique_ptr<juce::XmlElement> element)
{
    if (element == nullptr)
        return rejected(Outcome::notXml, "holds no XML element");
    if (!element->hasTagName(QvFileTags::root))
        return rejected(Outcome::otherRoot, "its root element is <" + element->getTagName() + ">, not <" +
                                                juce::String(QvFileTags::root) + ">");
    Result result;
    result.outcome = Outcome::loaded;
    result.state = std::move(element);
    return result;
}

QvStateFileReader::Result QvStateFileReader::readBinary(const void* data, int sizeInBytes)
{
    return fromElement(QvXmlText::fromBinary(data, sizeInBytes));
}

QvStateFileReader::Result QvStateFileReader::readText(const void* data, size_t numBytes)
{
    return fromElement(QvXmlText::parse(data, numBytes));
}

QvStateFileReader::Result QvStateFileReader::readFile(const juce::File& file)
{
    // A default-constructed File has no path, so it counts as missing and no open is attempted.
    if (file == juce::File() || !file.existsAsFile())
        return rejected(Outcome::missing, "no such file");

    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return rejected(Outcome::unreadable, stream.getStatus().getErrorMessage());

    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock(bytes);
    return readText(bytes.getData(), bytes.getSize());
}
