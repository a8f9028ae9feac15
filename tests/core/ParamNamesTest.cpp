#include "core/QvParamNames.h"
#include <gtest/gtest.h>

TEST(ParamNames, AnAttributeIsReadUnderItsExactNameAndTheFirstOfANameCounts)
{
    const QvParamNames names(juce::StringArray{"a", "b", "c"});
    // A "base64:" attribute is another attribute, never the one its suffix names; a bare "base64:" takes
    // the name-by-name read, which must give the same.
    for (const char* text : {R"(<X base64:a="AAAA" b="1" c=" 2" b="3" other="4"/>)",
                             R"(<X base64:a="AAAA" base64:="AAAA" b="1" c=" 2" b="3" other="4"/>)"})
    {
        SCOPED_TRACE(text);
        const auto xml = juce::parseXML(text);
        ASSERT_NE(xml, nullptr);
        const auto texts = names.readAttributes(*xml);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], "");
        EXPECT_EQ(texts[1], "1");
        EXPECT_EQ(texts[2], " 2");
    }
    EXPECT_EQ(names.indexOf("c"), 2);
    EXPECT_EQ(names.indexOf("other"), -1);
}
