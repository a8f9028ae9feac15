#include "TestHome.h"
#include "core/PluginProcessor.h"

// A state saved by an earlier build (every parameter and all sixty patterns away from their defaults),
// with what that build loaded it to: the values in saved_state_values.tsv, normalised, written with nine
// significant digits. Whatever moves in the parameter table, the state must keep loading to them.
TEST_F(TempHomeTest, AStateSavedByAnEarlierBuildLoadsToTheSameValues)
{
    const auto dir = juce::File(QVT_FIXTURES_DIR).getChildFile("state");
    juce::MemoryBlock block;
    ASSERT_TRUE(dir.getChildFile("saved_state.bin").loadFileAsData(block));
    juce::StringArray lines;
    dir.getChildFile("saved_state_values.tsv").readLines(lines);

    QvtarvexAudioProcessor processor;
    processor.setStateInformation(block.getData(), (int)block.getSize());
    const auto& profile = processor.getParamProfile();

    int params = 0, stored = 0;
    for (const auto& line : lines)
    {
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        if (f[0] == "param")
        {
            SCOPED_TRACE(f[2]);
            const int index = profile.indexOf(f[2]);
            ASSERT_EQ(index, f[1].getIntValue());
            float value = -1.0f;
            processor.getValueFromValueTree(value, index);
            EXPECT_EQ(value, f[3].getFloatValue());
            ++params;
        }
        else if (f[0] == "stored")
        {
            SCOPED_TRACE(f[3] + " in pattern " + f[2]);
            EXPECT_EQ(processor.getStoredValue(f[1].getIntValue(), f[2].getIntValue(), f[3]),
                      f[4].getFloatValue());
            ++stored;
        }
    }
    EXPECT_EQ(params, 594); // the parameters of the build that saved it
    EXPECT_EQ(stored, 12 * (102 + 55 + 133 + 69 + 29));
}
