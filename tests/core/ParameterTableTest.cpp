/*
 * Compares every parameter the processor creates with the rows of parameter_table.tsv. The checks
 * cover ID, name, label, a range starting at 0 with the fixture's maximum and interval and no
 * skew, the default, the live value and flags. The profile's ID, maximum and default at the same
 * index are checked too. A second test pins the exact bits of two defaults and checks that step
 * IDs outside the knob ranges are absent.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "core/QvParamTable.h"

namespace
{
// One fixture row, read from columns 0 to 4 of a tab-separated line.
struct Row
{
    juce::String id, name;
    float maximum, interval, defaultValue;
};

/** The fixture's rows, keyed by ID, in the order the fixture lists them (table order). */
std::vector<Row> loadExpectedTable()
{
    std::vector<Row> rows;
    juce::StringArray lines;
    juce::File(QVT_FIXTURES_DIR).getChildFile("parameter_table.tsv").readLines(lines);
    for (const auto& line : lines)
    {
        if (line.startsWith("#") || line.isEmpty())
            continue;
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        rows.push_back({f[0], f[1], f[2].getFloatValue(), f[3].getFloatValue(), f[4].getFloatValue()});
    }
    return rows;
}
} // namespace

TEST_F(TempHomeTest, EveryParameterMatchesTheTableInOrder)
{
    QvtarvexAudioProcessor processor;
    const auto expected = loadExpectedTable();
    const auto& params = processor.getParameters();
    const auto& profile = processor.getParamProfile();
    ASSERT_EQ(params.size(), QvParamTable::numParams);
    ASSERT_EQ(expected.size(), (size_t)QvParamTable::numParams);

    for (size_t position = 0; position < expected.size(); ++position)
    {
        const auto& row = expected[position];
        SCOPED_TRACE(row.id);
        const int index = profile.indexOf(row.id);
        ASSERT_GE(index, 0) << "not in the table";
        // The index must equal the row's position, so the fixture order is the table order.
        EXPECT_EQ(index, (int)position) << "the fixture lists the parameters in table order";
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(params[index]);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParameterID(), row.id);
        // Asking for up to 1000 characters keeps the name from being shortened.
        EXPECT_EQ(p->getName(1000), row.name); // the trailing blank of "Mod1 Type " included
        EXPECT_EQ(p->getLabel(), row.name);
        const auto& range = p->getNormalisableRange();
        EXPECT_EQ(range.start, 0.0f);
        EXPECT_EQ(range.end, row.maximum);
        EXPECT_EQ(range.interval, row.interval);
        EXPECT_EQ(range.skew, 1.0f);
        // The default as the host sees it, normalised, and back in the parameter's own range.
        EXPECT_FLOAT_EQ(p->getDefaultValue(), row.defaultValue / row.maximum);
        // The live value is the default on the parameter's interval (0.63 becomes 81/128).
        EXPECT_FLOAT_EQ(p->getValue(), range.convertTo0to1(range.snapToLegalValue(row.defaultValue)));
        EXPECT_TRUE(p->isAutomatable());
        EXPECT_FALSE(p->isMetaParameter());

        EXPECT_EQ(profile.getParamID(index), row.id);
        EXPECT_EQ(profile.getMaxVal(index), row.maximum);
        EXPECT_EQ(profile.getDefVal(index), row.defaultValue);
    }
}

TEST(ParamProfile, DefaultsAreTheNearestSinglePrecisionValues)
{
    QvTarvex_ParamProfile profile;
    // Copies the float into an integer so the test compares exact representations rather than
    // values within a tolerance.
    const auto bits = [](float f)
    {
        juce::uint32 b;
        std::memcpy(&b, &f, sizeof(b));
        return b;
    };
    EXPECT_EQ(bits(profile.getDefVal(profile.indexOf("acid_velo"))), 0x3F2147AEu);     // 0.63
    EXPECT_EQ(bits(profile.getDefVal(profile.indexOf("mod_lfo1_rate"))), 0x3E99999Au); // 0.3
    // Hexa knobs are numbered from 0 and the other lanes from 1, so these IDs lie just outside
    // their ranges and must give -1.
    EXPECT_EQ(profile.indexOf("hexa_pitch_step7"), -1);
    EXPECT_EQ(profile.indexOf("acid_pitch_step0"), -1);
}
