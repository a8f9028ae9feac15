#include "core/QvXmlWriter.h"
#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int maxFloatChars = 32;

/** Writes the shortest text that reads back as value and returns its length. */
int toChars(float value, char (&buffer)[maxFloatChars])
{
    // Read as a double and then narrowed, as JUCE's parser and ours read it, the shortest text of one
    // finite float (7.038531e-26) lands on its neighbour; that one is written with nine digits. Checked
    // once over every finite float.
    auto result = std::to_chars(buffer, buffer + maxFloatChars, value);
    double readBack = 0.0;
    std::from_chars(buffer, result.ptr, readBack);
    if ((float)readBack != value)
        result = std::to_chars(buffer, buffer + maxFloatChars, value, std::chars_format::general, 9);
    jassert(result.ec == std::errc());
    return (int)(result.ptr - buffer);
}

/** The characters XmlElement writes as they are; every other one is escaped. */
bool isPlainXmlChar(juce::juce_wchar c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    static constexpr char punctuation[] = " .,;:-()_+=?!$#@[]/|*%~{}'\\";
    return c > 0 && c < 128 && std::strchr(punctuation, (int)c) != nullptr;
}
} // namespace

QvXmlWriter::QvXmlWriter(juce::OutputStream& stream)
    : out(stream)
{
}

QvXmlWriter::~QvXmlWriter()
{
    jassert(openTags.isEmpty()); // every element opened is closed
    flush();
}

void QvXmlWriter::put(const char* bytes, size_t numBytes)
{
    if (numPending + numBytes > pending.size())
    {
        flush();
        if (numBytes > pending.size())
        {
            out.write(bytes, numBytes);
            return;
        }
    }
    std::memcpy(pending.data() + numPending, bytes, numBytes);
    numPending += numBytes;
}

void QvXmlWriter::put(char c)
{
    put(&c, 1);
}

void QvXmlWriter::flush()
{
    if (numPending > 0)
        out.write(pending.data(), numPending);
    numPending = 0;
}

void QvXmlWriter::writeDeclaration()
{
    writeRaw("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");
}

void QvXmlWriter::openElement(const juce::String& tagName)
{
    finishStartTag();
    put('<');
    writeRaw(tagName);
    openTags.add(tagName);
    startTagOpen = true;
}

void QvXmlWriter::writeAttribute(const juce::String& name, const juce::String& value)
{
    jassert(startTagOpen);
    put(' ');
    writeRaw(name);
    put("=\"", 2);
    writeEscaped(value);
    put('"');
}

void QvXmlWriter::writeAttribute(const juce::String& name, float value)
{
    jassert(startTagOpen);
    // A state holds thousands of these: the whole attribute goes to the stream in one write.
    const auto* nameText = name.toRawUTF8();
    const size_t nameLength = std::strlen(nameText);
    char buffer[maxFloatChars];
    const int length = toChars(value, buffer);
    juce::HeapBlock<char> longName;
    char local[256];
    const size_t total = nameLength + (size_t)length + 4;
    char* text = local;
    if (total > sizeof(local))
    {
        longName.malloc(total);
        text = longName.get();
    }
    text[0] = ' ';
    std::memcpy(text + 1, nameText, nameLength);
    std::memcpy(text + 1 + nameLength, "=\"", 2);
    std::memcpy(text + 3 + nameLength, buffer, (size_t)length);
    text[total - 1] = '"';
    put(text, total);
}

void QvXmlWriter::closeElement()
{
    jassert(!openTags.isEmpty());
    if (startTagOpen)
    {
        put("/>", 2);
        startTagOpen = false;
    }
    else
    {
        put("</", 2);
        writeRaw(openTags[openTags.size() - 1]);
        put('>');
    }
    openTags.remove(openTags.size() - 1);
    if (openTags.isEmpty())
        flush();
}

void QvXmlWriter::writeElementText(const juce::MemoryBlock& element)
{
    finishStartTag();
    put(static_cast<const char*>(element.getData()), element.getSize());
}

juce::String QvXmlWriter::formatFloat(float value)
{
    char buffer[maxFloatChars];
    const int length = toChars(value, buffer);
    return juce::String(buffer, (size_t)length);
}

void QvXmlWriter::finishStartTag()
{
    if (startTagOpen)
        put('>');
    startTagOpen = false;
}

void QvXmlWriter::writeRaw(const juce::String& text)
{
    // A String's UTF-8 text ends at its first zero byte, so its length is the C string's.
    const auto* utf8 = text.toRawUTF8();
    put(utf8, std::strlen(utf8));
}

void QvXmlWriter::writeEscaped(const juce::String& text)
{
    for (auto t = text.getCharPointer(); !t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (isPlainXmlChar(c))
        {
            put((char)c);
            continue;
        }
        switch (c)
        {
            case '&':
                put("&amp;", 5);
                break;
            case '"':
                put("&quot;", 6);
                break;
            case '>':
                put("&gt;", 4);
                break;
            case '<':
                put("&lt;", 4);
                break;
            default:
            {
                // line breaks too, so they survive a read
                char reference[16];
                const int length = std::snprintf(reference, sizeof(reference), "&#%d;", (int)c);
                put(reference, (size_t)length);
                break;
            }
        }
    }
}
