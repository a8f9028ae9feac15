/*
 * Runs one table of texts through both QvXmlSyntaxCheck::isWellFormed and QvXmlText::parse and
 * requires the two to agree on every case. Accepted texts have declarations, comments, references,
 * mixed content, CDATA and nesting up to maxDepth. Rejected texts include truncated, mismatched,
 * over-deep, DTD-bearing and zero-byte ones. A second test stores a processor whose preset name
 * holds markup characters, quotes, control characters and a two-byte UTF-8 character, then reads
 * the state blob back through QvXmlText::fromBinary.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "core/QvXmlSyntaxCheck.h"
#include "core/QvXmlText.h"

namespace
{
// Passes the size as well as the pointer, so a text with an embedded zero byte is checked in full
// rather than cut short at that byte.
bool wellFormed(const std::string& text)
{
    return QvXmlSyntaxCheck::isWellFormed(text.data(), text.size());
}

// Builds depth opening tags and then as many closing ones, so nested(2) gives "<a><a></a></a>" and
// nested(maxDepth + 1) is exactly one level past the limit.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}
} // namespace

TEST(XmlSyntaxCheck, AcceptsWhatWritersProduceAndRejectsWhatTheParserMishandles)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"empty root", "<QVTARVEX/>", true},
        {"declaration, comments, space",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<A b='1' c = \"2\" >\r\n</A >\n<!-- d "
         "-->\n",
         true},
        {"references", "<A n=\"&amp;&lt;&gt;&quot;&apos;&#10;&#x1F600;\">&amp;x&#233;</A>", true},
        {"mixed content, comment, CDATA", "<A>t<!-- c -->u<B/>v<![CDATA[<&>]]>w</A>", true},
        {"nested to the limit", nested(QvXmlSyntaxCheck::maxDepth), true},

        // What JUCE's parser reads past the end of the text for, or loops on.
        {"hexadecimal reference cut off at the end", "<EEX >reoct&#X", false},
        {"hexadecimal reference without its semicolon", "<A>&#x41</A>", false},
        {"processing instruction before text in an element", "<A>x<?pi?>y</A>", false},
        {"nested past the limit", nested(QvXmlSyntaxCheck::maxDepth + 1), false},

        {"nothing", "", false},
        {"text only", "hello", false},
        {"unclosed root", "<A><B/>", false},
        {"mismatched end tag", "<A><B></A></B>", false},
        {"end tag of a longer name", "<A></AB>", false},
        {"two roots", "<A/><B/>", false},
        {"text after the root", "<A/>x", false},
        {"unknown entity", "<A>&nbsp;</A>", false},
        {"bare ampersand", "<A n=\"a&b\"/>", false},
        {"reference of no character", "<A>&#0;</A>", false},
        {"reference past the last character", "<A>&#x110000;</A>", false},
        {"surrogate reference", "<A>&#xD800;</A>", false},
        {"too many digits", "<A>&#0000000000065;</A>", false},
        {"unquoted attribute", "<A n=1/>", false},
        {"attributes without space", "<A a=\"1\"b=\"2\"/>", false},
        {"angle bracket in an attribute", "<A n=\"<\"/>", false},
        {"unterminated attribute", "<A n=\"1/>", false},
        {"unterminated comment", "<A/><!-- x", false},
        {"unterminated CDATA", "<A><![CDATA[x</A>", false},
        {"document type", "<!DOCTYPE A SYSTEM \"a.dtd\"><A/>", false},
        {"markup hidden in a document type", "<!DOCTYPE0\"/X?> <E>x<?p?>y</E> ?>\"a?>\n<Q/>", false},
        {"internal subset", "<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>", false},
        {"name starting with a digit", "<1A/>", false},
        {"zero byte", std::string("<A>\0</A>", 8), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wellFormed(c.text), c.accepted);
        // The checked reader parses exactly what passes.
        EXPECT_EQ(QvXmlText::parse(c.text.data(), c.text.size()) != nullptr, c.accepted);
    }
}

class XmlSyntaxCheckOfOwnFiles : public TempHomeTest
{
};

TEST_F(XmlSyntaxCheckOfOwnFiles, StateWithAwkwardPresetNameReadsBack)
{
    QvtarvexAudioProcessor processor;
    // The name mixes every character XML must escape with tab, newline and a multi-byte character,
    // so reading it back tests the escaping together with the checked reader.
    const juce::String name = juce::String::fromUTF8("a&b <c> \"d\" 'e' \xc3\xa9\ttab\nline");
    processor.setPresetName(name);
    juce::MemoryBlock blob;
    processor.getStateInformation(blob);

    // fromBinary returns null for a blob that fails the check, so the ASSERT_NE guards the
    // attribute reads below.
    const auto xml = QvXmlText::fromBinary(blob.getData(), (int)blob.getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), name);
    EXPECT_GT(xml->getNumChildElements(), 0);
}
