/*
 * Checks two things: QvXmlText::parse accepts only well-formed XML in valid UTF-8, with an
 * optional leading byte-order mark, and QvXmlText::fromBinary rejects host blobs whose text breaks
 * UTF-8, blobs too short for their text, and null.
 */
#include "core/QvXmlText.h"
#include <gtest/gtest.h>

TEST(XmlText, OnlyValidUtf8XmlIsParsed)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool parses;
    };
    const Case cases[] = {
        {"plain", "<QVTARVEX a=\"1\"/>", true},
        {"byte-order mark", "\xef\xbb\xbf<QVTARVEX/>", true},
        {"two-byte character", "<QVTARVEX presetName=\"\xc3\xa9t\xc3\xa9\"/>", true},
        {"sequence cut off at the end", "<QVTARVEX presetName=\"\xc3", false},
        {"sequence cut off in an attribute", "<QVTARVEX presetName=\"\xe2\x82\"/>", false},
        {"stray continuation byte", "<QVTARVEX a=\"\x80\"/>", false},
        {"empty", "", false},
        {"not XML", "hello", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvXmlText::parse(c.bytes.data(), c.bytes.size()) != nullptr, c.parses);
    }
}

TEST(XmlText, HostStateBlobIsCheckedBeforeItIsParsed)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary(juce::XmlElement("QVTARVEX"), blob);
    auto xml = QvXmlText::fromBinary(blob.getData(), (int)blob.getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("QVTARVEX"));

    // The same layout with text that ends inside a multi-byte sequence, and blobs too short to hold one.
    const char text[] = "<QVTARVEX presetName=\"\xf0\x9f";
    // Builds the blob by hand in the valid blob's layout: an int header, the text's byte count,
    // then the text, written without its trailing zero to match sizeof(text) - 1.
    juce::MemoryOutputStream bad;
    bad.writeInt(0x21324356);
    bad.writeInt((int)sizeof(text) - 1);
    bad.write(text, sizeof(text) - 1);
    EXPECT_EQ(QvXmlText::fromBinary(bad.getData(), (int)bad.getDataSize()), nullptr);
    // Eight bytes hold only the two header ints, leaving none of the text that the length
    // promises.
    EXPECT_EQ(QvXmlText::fromBinary(blob.getData(), 8), nullptr);
    EXPECT_EQ(QvXmlText::fromBinary(nullptr, 100), nullptr);
}
