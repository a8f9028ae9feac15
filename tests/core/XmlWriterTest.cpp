/*
 * Checks QvXmlWriter. Each text from formatFloat must be consumed completely by JUCE's double
 * reader and, once narrowed to float, give back the same bits. The streamed writer must emit
 * exactly what juce::XmlElement writes in single-line form for the same tree of elements and
 * attributes.
 */
#include "core/QvXmlWriter.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

TEST(XmlWriter, EveryFloatTextReadsBackAsTheSameBitsThroughJucesParser)
{
    using limits = std::numeric_limits<float>;
    const float cases[] = {
        0.0f,
        1.0f,
        0.5f,
        0.3f,
        1.0f / 3.0f,
        2.0f / 3.0f,
        1.0f / 12.0f,
        std::nextafter(1.0f, 0.0f),
        0.99999994f,
        1.0e-5f,
        limits::denorm_min(),
        std::nextafter(limits::min(), 0.0f), // the largest denormal
        limits::min(),
        limits::max(),
        7.038531e-26f, // its shortest text, read as a double and narrowed, lands on its neighbour
        16777215.0f,
    };
    for (const float value : cases)
    {
        const auto text = QvXmlWriter::formatFloat(value);
        auto p = text.getCharPointer();
        const auto readBack = (float)juce::CharacterFunctions::readDoubleValue(p);
        // readDoubleValue moves p past what it read, so isEmpty shows the whole text was used with
        // nothing left over.
        EXPECT_TRUE(p.isEmpty()) << text;
        // Comparing bits instead of floats means that reading back -0 for 0, or a neighbouring
        // float, fails the test.
        EXPECT_EQ(std::memcmp(&readBack, &value, sizeof(float)), 0) << text;
    }
    EXPECT_EQ(QvXmlWriter::formatFloat(0.3f), "0.3");
    EXPECT_EQ(QvXmlWriter::formatFloat(1.0f), "1");
}

TEST(XmlWriter, TheTextIsWhatXmlElementWritesOnOneLine)
{
    const juce::String awkward(
        juce::CharPointer_UTF8("a&b<c>d\"e'f\tg\nh\r\xc3\xa9 \xf0\x9f\x8e\xb9 \x01 {ok}"));

    juce::XmlElement element("ROOT");
    element.setAttribute("name", awkward);
    element.setAttribute("empty", juce::String());
    element.createNewChildElement("child")->setAttribute("v", "0.25");
    element.createNewChildElement("parent")->createNewChildElement("leaf");

    juce::MemoryOutputStream text;
    {
        // The writer lives in this inner scope, so it is gone before the stream is read. Each
        // element's attributes are written before its children, and each openElement is matched by
        // one closeElement in reverse order.
        QvXmlWriter xml(text);
        xml.writeDeclaration();
        xml.openElement("ROOT");
        xml.writeAttribute("name", awkward);
        xml.writeAttribute("empty", juce::String());
        xml.openElement("child");
        xml.writeAttribute("v", 0.25f);
        xml.closeElement();
        xml.openElement("parent");
        xml.openElement("leaf");
        xml.closeElement();
        xml.closeElement();
        xml.closeElement();
    }
    EXPECT_EQ(text.toString(), element.toString(juce::XmlElement::TextFormat().singleLine()));
}
