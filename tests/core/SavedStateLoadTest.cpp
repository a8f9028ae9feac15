#include "TestHome.h"
#include "core/PluginProcessor.h"

// A state saved by an earlier build (every parameter and all sixty patterns away from their defaults),
// with what that build loaded it to: the values in saved_state_values.tsv, keyed by parameter ID,
// normalised, written with nine significant digits. Whatever moves in the parameter table, the state must
// keep loading to them; a parameter added since (the state lacks it) loads its default.
TEST_F(TempHomeTest, AStateSavedByAnEarlierBuildLoadsToTheSameValues)
{
    // The build that saved the state: its parameters, and the stored values of its five engines' twelve
    // patterns (Acid, Dark, M5816, Step16, Hexa). The fixture lists each of them once.
    constexpr int savingBuildParams = 594;
    constexpr int savingBuildStoredValues = 12 * (102 + 55 + 133 + 69 + 29);

    const auto dir = juce::File(QVT_FIXTURES_DIR).getChildFile("state");
    juce::MemoryBlock block;
    ASSERT_TRUE(dir.getChildFile("saved_state.bin").loadFileAsData(block));
    juce::StringArray lines;
    dir.getChildFile("saved_state_values.tsv").readLines(lines);

    QvtarvexAudioProcessor processor;
    processor.setStateInformation(block.getData(), (int)block.getSize());
    const auto& profile = processor.getParamProfile();

    int params = 0, stored = 0;
    std::vector<bool> listed((size_t)QvParamTable::numParams, false);
    for (const auto& line : lines)
    {
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        if (f[0] == "param")
        {
            SCOPED_TRACE(f[1]);
            const int index = profile.indexOf(f[1]);
            ASSERT_GE(index, 0) << "a parameter of the saving build is no longer in the table";
            EXPECT_FALSE(listed[(size_t)index]) << "listed twice";
            listed[(size_t)index] = true;
            float value = -1.0f;
            processor.getValueFromValueTree(value, index);
            EXPECT_EQ(value, f[2].getFloatValue());
            ++params;
        }
        else if (f[0] == "stored")
        {
            SCOPED_TRACE(f[3] + " in pattern " + f[2]);
            ASSERT_GE(profile.indexOf(f[3]), 0) << "no longer in the table";
            EXPECT_EQ(processor.getStoredValue(f[1].getIntValue(), f[2].getIntValue(), f[3]),
                      f[4].getFloatValue());
            ++stored;
        }
    }
    EXPECT_EQ(params, savingBuildParams);
    EXPECT_EQ(stored, savingBuildStoredValues);

    // What the state lacks loads its default, on the parameter's interval.
    for (int index = 0; index < QvParamTable::numParams; ++index)
        if (!listed[(size_t)index])
        {
            const auto& id = profile.getParamID(index);
            SCOPED_TRACE(id);
            float value = -1.0f;
            processor.getValueFromValueTree(value, index);
            const auto& range = processor.getValueTreeState()->getParameter(id)->getNormalisableRange();
            EXPECT_EQ(value, range.convertTo0to1(range.snapToLegalValue(profile.getDefVal(index))));
        }
}
