#pragma once

#include <cstddef>

/** Tells whether text is a well-formed XML document of the kind the plug-in reads, before JUCE's parser
    sees it.

    JUCE 7.0.5's parser trusts its input: it reads past the end of the text after an unfinished
    hexadecimal character reference ("&#x" at the end), loops for ever on a processing instruction
    followed by text inside an element, reads a document type declaration in its own way (so that
    markup can hide in it), and recurses once per nesting level. Outside text (host state,
    presets, settings and MIDI-table files) is therefore checked first, and only text that passes is
    parsed. What passes is XML 1.0 as any writer of ours produces it:
    - an optional XML declaration, comments and processing instructions around one root element (no
      document type declaration);
    - elements nested at most maxDepth deep, with matching end tags, ASCII names and quoted attribute
      values without '<';
    - text, comments and CDATA sections inside elements (no processing instructions there);
    - the five predefined entities and decimal or hexadecimal character references of characters
      (no other entities).

    Any thread; allocates nothing; linear in the length of the text.
*/
class QvXmlSyntaxCheck
{
public:
    static constexpr int maxDepth = 128;

    /** text holds numBytes bytes of UTF-8; a zero byte among them fails the check. */
    static bool isWellFormed(const char* text, size_t numBytes);
};
