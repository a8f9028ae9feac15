#include "core/QvStateTextReader.h"
#include "core/QvFileTags.h"
#include "core/QvParamNames.h"
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvXmlText.h"
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace
{
/** Printable ASCII but for the quote, '&' and '<': what a number value may hold. A table, as the text holds
    thousands of values. */
constexpr auto isPlainValueChar = []
{
    std::array<bool, 256> plain{};
    for (int c = 0x20; c <= 0x7e; ++c)
        plain[(size_t)c] = c != '"' && c != '&' && c != '<';
    return plain;
}();

/** Walks the text in the exact order the save writes it; any step that does not match declines the text. */
class OwnLayout
{
public:
    OwnLayout(const char* text, size_t numBytes)
        : p(text)
        , end(text + numBytes)
    {
    }

    bool literal(const char* expected)
    {
        const size_t length = std::strlen(expected);
        if ((size_t)(end - p) < length || std::memcmp(p, expected, length) != 0)
            return false;
        p += length;
        return true;
    }

    bool literal(const std::string& expected)
    {
        if ((size_t)(end - p) < expected.size() || std::memcmp(p, expected.data(), expected.size()) != 0)
            return false;
        p += expected.size();
        return true;
    }

    /** ` name="value"`, the value's bytes left in [valueStart, valueEnd). Values are printable ASCII with
        nothing to unescape (no '&', '<' or quote). */
    bool attribute(const char* name)
    {
        return literal(" ") && literal(name) && literal("=\"") && attributeValue();
    }

    /** The same for a parameter, whose attribute starts with opener (` name="`). */
    bool parameterAttribute(const std::string& opener) { return literal(opener) && attributeValue(); }

    bool attributeValue()
    {
        valueStart = p;
        while (p < end && isPlainValueChar[(unsigned char)*p])
            ++p;
        valueEnd = p;
        if (p == end || *p != '"')
            return false;
        ++p;
        return true;
    }

    /** The same for a text value, which may also hold the references the save escapes characters with:
        the four named ones and decimal references of any character the checked XML road takes. */
    bool textAttribute(const char* name, juce::String& text)
    {
        if (!literal(" ") || !literal(name) || !literal("=\""))
            return false;
        text.clear();
        auto* run = p;
        while (p < end && *p != '"')
        {
            if (*p < 0x20 || *p > 0x7e || *p == '<')
                return false;
            if (*p != '&')
            {
                ++p;
                continue;
            }
            text += juce::String(run, (size_t)(p - run));
            juce::juce_wchar c = 0;
            if (!reference(c))
                return false;
            text += juce::String::charToString(c);
            run = p;
        }
        text += juce::String(run, (size_t)(p - run));
        return literal("\"");
    }

    bool atEnd() const { return p == end; }

    const char* valueStart = nullptr;
    const char* valueEnd = nullptr;

private:
    /** A reference as the save writes it, at '&'. */
    bool reference(juce::juce_wchar& c)
    {
        static constexpr std::pair<const char*, char> named[] = {
            {"&amp;", '&'}, {"&quot;", '"'}, {"&gt;", '>'}, {"&lt;", '<'}};
        for (const auto& [entity, character] : named)
            if (literal(entity))
            {
                c = (juce::juce_wchar)character;
                return true;
            }
        if (!literal("&#") || p == end || *p < '1' || *p > '9')
            return false;
        juce::uint32 code = 0;
        for (int digits = 0; p < end && *p >= '0' && *p <= '9'; ++digits, ++p)
        {
            if (digits == 7)
                return false;
            code = code * 10 + (juce::uint32)(*p - '0');
        }
        // Every character the checked XML road takes, control characters too: the save escapes whatever a
        // preset name holds.
        const bool taken = code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        c = (juce::juce_wchar)code;
        return taken && literal(";");
    }

public:
    /** The value of the attribute just read as readNormalised reads it; declines values too long for any
        number the save writes. */
    bool normalisedValue(float fallback, float& value) const
    {
        if (readPlainDecimal(value))
            return true;
        char text[64];
        const auto length = (size_t)(valueEnd - valueStart);
        if (length >= sizeof(text))
            return false;
        // Nothing outside 0x21..0x7e is whitespace, so the value needs no trim.
        for (auto* c = valueStart; c < valueEnd; ++c)
            if (*c == ' ')
                return false;
        std::memcpy(text, valueStart, length);
        text[length] = 0;
        value = QvPatternSnapshotHandler::readNormalised(juce::CharPointer_UTF8(text), fallback);
        return true;
    }

private:
    /** The value as readNormalised reads it, for the numbers the save writes: an optional minus, digits, an
        optional fraction and an exponent of at most two digits, 17 digits at most in all. JUCE reads such
        a number by handing its digits but the leading zeros of the whole part to strtod, so the correctly
        rounded std::from_chars gives the same double; only a zero without a fraction hands no digit at
        all, and reads as +0 whatever its sign. Anything else is left to readNormalised. */
    bool readPlainDecimal(float& value) const
    {
        const char* c = valueStart;
        const auto digitsFrom = [&c, this]
        {
            const char* first = c;
            while (c < valueEnd && *c >= '0' && *c <= '9')
                ++c;
            return (int)(c - first);
        };
        if (c < valueEnd && *c == '-')
            ++c;
        int digits = digitsFrom();
        if (digits == 0)
            return false;
        int fraction = 0;
        if (c < valueEnd && *c == '.')
        {
            ++c;
            fraction = digitsFrom();
            if (fraction == 0)
                return false;
            digits += fraction;
        }
        if (digits > 17)
            return false;
        if (c < valueEnd && *c == 'e')
        {
            ++c;
            if (c < valueEnd && (*c == '-' || *c == '+'))
                ++c;
            const int exponent = digitsFrom();
            if (exponent == 0 || exponent > 2)
                return false;
        }
        double read = 0.0;
        const auto result = std::from_chars(valueStart, valueEnd, read);
        if (c != valueEnd || result.ec != std::errc() || result.ptr != valueEnd)
            return false;
        value = read == 0.0 && fraction == 0 ? 0.0f : juce::jlimit(0.0f, 1.0f, (float)read);
        return true;
    }

    const char* p;
    const char* end;
};

bool readLayout(const char* text, size_t numBytes, const QvParamNames& names, QvStateContent& content)
{
    using Handler = QvPatternSnapshotHandler;
    OwnLayout in(text, numBytes);
    if (!in.literal("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <") || !in.literal(QvFileTags::root) ||
        !in.attribute(QvFileTags::pluginVersion) ||
        !in.textAttribute(QvFileTags::presetName, content.presetName))
        return false;

    content.values.assign((size_t)names.size(), 0.0f);
    for (int i = 0; i < names.size(); ++i)
        if (!in.parameterAttribute(names.getAttributeOpener(i)) ||
            !in.normalisedValue(std::numeric_limits<float>::quiet_NaN(), content.values[(size_t)i]))
            return false;
    if (!in.literal(">"))
        return false;

    for (int type = 0; type < Handler::numSeqTypes; ++type)
    {
        const auto& run = Handler::getTypeRun(type);
        auto& patterns = content.patterns[(size_t)type];
        patterns.assign((size_t)(Handler::numPatterns * run.count), 0.0f);
        if (!in.literal("<") || !in.literal(run.treeType) || !in.literal(">"))
            return false;
        for (int k = 0; k < Handler::numPatterns; ++k)
        {
            char snapTag[16];
            std::snprintf(snapTag, sizeof(snapTag), "<snap%d", k + 1);
            if (!in.literal(snapTag))
                return false;
            for (int i = 0; i < run.count; ++i)
                if (!in.parameterAttribute(names.getAttributeOpener(run.first + i)) ||
                    !in.normalisedValue(0.0f, patterns[(size_t)(k * run.count + i)]))
                    return false;
            if (!in.literal("/>"))
                return false;
        }
        if (!in.literal("</") || !in.literal(run.treeType) || !in.literal(">"))
            return false;
    }
    return in.literal("</") && in.literal(QvFileTags::root) && in.literal(">") && in.atEnd();
}
} // namespace

bool QvStateTextReader::readBinary(const void* data, int sizeInBytes, const QvParamNames& names,
                                   QvStateContent& content)
{
    // The bytes QvXmlText::fromBinary would hand the parser: the stated length within the blob, up to the
    // first zero byte.
    if (data == nullptr || sizeInBytes <= 8 ||
        juce::ByteOrder::littleEndianInt(data) != QvXmlText::binaryMagic)
        return false;
    const auto statedLength = (int)juce::ByteOrder::littleEndianInt(juce::addBytesToPointer(data, 4));
    if (statedLength <= 0)
        return false;
    const auto* text = static_cast<const char*>(data) + 8;
    const auto length = (size_t)juce::jmin(sizeInBytes - 8, statedLength);
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, length));
    return readLayout(text, zero != nullptr ? (size_t)(zero - text) : length, names, content);
}
