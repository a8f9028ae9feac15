#include "core/QvXmlSyntaxCheck.h"

#include <cstring>
#include <initializer_list>

namespace
{
/** A cursor over the text; every read checks the end. */
class Scanner
{
public:
    Scanner(const char* text, size_t numBytes)
        : p(text)
        , end(text + numBytes)
    {
    }

    bool atEnd() const { return p >= end; }
    char peek(size_t ahead = 0) const { return (size_t)(end - p) > ahead ? p[ahead] : '\0'; }
    bool lookingAt(const char* s) const
    {
        const auto n = std::strlen(s);
        return (size_t)(end - p) >= n && std::memcmp(p, s, n) == 0;
    }
    void skip(size_t n) { p += n; }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool isNameStart(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }
    static bool isNameChar(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    bool skipSpace()
    {
        const auto* start = p;
        while (!atEnd() && isSpace(*p))
            ++p;
        return p != start;
    }

    /** A name; its start and length go to name and length. */
    bool readName(const char*& name, size_t& length)
    {
        if (!isNameStart(peek()))
            return false;
        name = p;
        while (!atEnd() && isNameChar(*p))
            ++p;
        length = (size_t)(p - name);
        return true;
    }

    /** Skips past the next occurrence of terminator; false when there is none. */
    bool skipPast(const char* terminator)
    {
        const auto n = std::strlen(terminator);
        for (; (size_t)(end - p) >= n; ++p)
            if (std::memcmp(p, terminator, n) == 0)
            {
                p += n;
                return true;
            }
        return false;
    }

    /** A reference after '&': one of the five predefined entities or a character reference. */
    bool readReference()
    {
        ++p; // '&'
        for (const char* entity : {"amp;", "lt;", "gt;", "quot;", "apos;"})
            if (lookingAt(entity))
            {
                skip(std::strlen(entity));
                return true;
            }
        if (peek() != '#')
            return false;
        ++p;
        const bool hex = peek() == 'x';
        if (hex)
            ++p;
        // The parser takes at most 8 hexadecimal or 12 decimal digits.
        const int maxDigits = hex ? 8 : 12;
        unsigned long long code = 0;
        int digits = 0;
        for (; !atEnd() && *p != ';'; ++p, ++digits)
        {
            const int value = digitValue(*p, hex);
            if (value < 0 || digits == maxDigits)
                return false;
            code = code * (hex ? 16u : 10u) + (unsigned)value;
        }
        if (atEnd() || digits == 0)
            return false;
        ++p; // ';'
        return code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
    }

    /** Skips a section from open to close when one starts here; ok turns false when it is unterminated. */
    bool skipSection(const char* open, const char* close, bool& ok)
    {
        if (!lookingAt(open))
            return false;
        skip(std::strlen(open));
        ok = skipPast(close);
        return true;
    }

    /** Comments, processing instructions and space between the parts of the document. */
    bool skipMisc()
    {
        for (bool ok = true;;)
        {
            skipSpace();
            if (!skipSection("<!--", "-->", ok) && !skipSection("<?", "?>", ok))
                return true;
            if (!ok)
                return false;
        }
    }

    /** Attributes up to the end of a start tag; emptyElement tells whether it ended with "/>". */
    bool readAttributes(bool& emptyElement)
    {
        for (;;)
        {
            const bool spaced = skipSpace();
            if (lookingAt("/>") || peek() == '>')
            {
                emptyElement = peek() == '/';
                skip(emptyElement ? 2 : 1);
                return true;
            }
            const char* name = nullptr;
            size_t length = 0;
            if (!spaced || !readName(name, length))
                return false;
            skipSpace();
            if (peek() != '=')
                return false;
            ++p;
            skipSpace();
            const char quote = peek();
            if (quote != '"' && quote != '\'')
                return false;
            ++p;
            for (;;)
            {
                if (atEnd() || *p == '<')
                    return false;
                if (*p == quote)
                {
                    ++p;
                    break;
                }
                if (*p == '&')
                {
                    if (!readReference())
                        return false;
                }
                else
                    ++p;
            }
        }
    }

    /** One element and everything inside it, without recursion. */
    bool readElement()
    {
        const char* names[QvXmlSyntaxCheck::maxDepth];
        size_t lengths[QvXmlSyntaxCheck::maxDepth];
        int depth = 0;

        for (;;)
        {
            // At a start tag.
            if (depth == QvXmlSyntaxCheck::maxDepth)
                return false;
            ++p; // '<'
            if (!readName(names[depth], lengths[depth]))
                return false;
            bool emptyElement = false;
            if (!readAttributes(emptyElement))
                return false;
            if (!emptyElement)
                ++depth;

            // Content until the next start tag or the end of the outermost element.
            for (;;)
            {
                if (depth == 0)
                    return true;
                if (atEnd())
                    return false;
                if (*p == '&')
                {
                    if (!readReference())
                        return false;
                    continue;
                }
                if (*p != '<')
                {
                    ++p;
                    continue;
                }
                bool ok = true;
                if (skipSection("<!--", "-->", ok) || skipSection("<![CDATA[", "]]>", ok))
                {
                    if (!ok)
                        return false;
                }
                else if (lookingAt("</"))
                {
                    skip(2);
                    const char* name = nullptr;
                    size_t length = 0;
                    if (!readName(name, length) || length != lengths[depth - 1] ||
                        std::memcmp(name, names[depth - 1], length) != 0)
                        return false;
                    skipSpace();
                    if (peek() != '>')
                        return false;
                    ++p;
                    --depth;
                }
                else
                    break; // a child's start tag
            }
        }
    }

private:
    static int digitValue(char c, bool hex)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    const char* p;
    const char* const end;
};
} // namespace

bool QvXmlSyntaxCheck::isWellFormed(const char* text, size_t numBytes)
{
    // The parser takes a zero byte for the end of the text.
    if (text == nullptr || std::memchr(text, 0, numBytes) != nullptr)
        return false;
    Scanner in(text, numBytes);
    if (!in.skipMisc())
        return false;
    if (in.peek() != '<' || !in.readElement())
        return false;
    return in.skipMisc() && in.atEnd();
}
