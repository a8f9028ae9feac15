/*
 * Tests the processor's pattern store, which keeps twelve patterns for each sequencer type, each
 * holding that type's run of parameters as normalised values. Selecting a pattern through the
 * "pattern_snapshot" parameter first stores the live values into the pattern being left, for every
 * engine. It then recalls the new pattern's values. copyPasteSnapshot copies with op 0 and pastes
 * with op 1. getSnapshotXml exports a type's twelve patterns. The fixture's stored() scales stored
 * values back to plain units so they can be compared with the values that were set.
 */
#include "support/ProcessorFixture.h"
#include "core/PluginProcessor.h"

namespace
{
class PatternSnapshotTest : public ProcessorFixture<>
{
protected:
    // Selects pattern k through the same parameter a host or the editor would change, so the
    // store-then-recall path runs.
    void selectPattern(int k) { set("pattern_snapshot", (float)k); }
    float stored(int type, int pattern, const juce::String& id)
    {
        // Stored values are normalised, so multiplying by the parameter's maximum returns plain
        // units: a Step16 pitch of 11 is stored as 11/12 and comes back as 11.
        return processor.getStoredValue(type, pattern, id) * processor.getMaxValue(indexOf(id));
    }
};
} // namespace

TEST_F(PatternSnapshotTest, EveryPatternStartsWithTheNormalisedDefaults)
{
    const auto& profile = processor.getParamProfile();
    EXPECT_EQ(processor.getCurrentSnapshot(), 0);
    // Every type's run of parameters, in all twelve patterns, must start at its default divided by
    // its maximum.
    for (int type = 0; type < QvPatternSnapshotHandler::numSeqTypes; ++type)
    {
        const auto& run = QvPatternSnapshotHandler::getTypeRun(type);
        for (int k = 0; k < 12; ++k)
            for (int i = run.first; i < run.first + run.count; ++i)
                ASSERT_FLOAT_EQ(processor.getStoredValue(type, k, profile.getParamID(i)),
                                profile.getDefVal(i) / profile.getMaxVal(i))
                    << profile.getParamID(i) << " pattern " << k;
    }
    // A stored 1.0 means acid_size defaults to its maximum, and 0.5 means acid_oct_step1 defaults
    // to half of its maximum.
    EXPECT_EQ(processor.getStoredValue(0, 0, "acid_size"), 1.0f);
    EXPECT_EQ(processor.getStoredValue(0, 0, "acid_oct_step1"), 0.5f);
}

TEST_F(PatternSnapshotTest, SelectingAPatternStoresTheLiveValuesAndRecallsTheNewOnesForEveryEngine)
{
    set("seqtype", 1.0f); // Dark active: the others switch too
    set("acid_pitch_step1", 7.0f);
    set("hexa_pitch_step0", 3.0f);
    set("dark_pitch_step2", 9.0f);

    // Leaving pattern 0 stores the Acid and Hexa edits as well, even though Dark is the active
    // type. Entering pattern 1 then recalls defaults for all three engines.
    selectPattern(1);
    EXPECT_EQ(stored(0, 0, "acid_pitch_step1"), 7.0f);
    EXPECT_EQ(stored(4, 0, "hexa_pitch_step0"), 3.0f);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 0.0f);
    // Hexa's pitch default is compared through the parameter's own range conversion instead of a
    // literal zero.
    EXPECT_EQ(valueOf("hexa_pitch_step0"),
              param("hexa_pitch_step0")->convertFrom0to1(param("hexa_pitch_step0")->getDefaultValue()));
    EXPECT_EQ(valueOf("dark_pitch_step2"), 0.0f);

    set("acid_pitch_step1", 2.0f);
    // Returning to pattern 0 brings back 7 and 9 and keeps the 2 that was made in pattern 1.
    selectPattern(0);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 7.0f);
    EXPECT_EQ(valueOf("dark_pitch_step2"), 9.0f);
    EXPECT_EQ(stored(0, 1, "acid_pitch_step1"), 2.0f);

    // Restart and resync are not part of a pattern.
    EXPECT_TRUE(processor.getStoredValue(1, 0, "dark_restart") == 0.0f);
}

TEST_F(PatternSnapshotTest, EveryOneOfTheTwelvePatternValuesMapsToItsPattern)
{
    for (int k = 0; k < 12; ++k)
    {
        // The twelve patterns are spread over 0..1 in steps of 1/11, so pattern 5 is 5/11. The
        // host path and the direct value-tree path must both map each step back to exactly k.
        param("pattern_snapshot")->setValueNotifyingHost((float)k / 11.0f);
        EXPECT_EQ(processor.getPatternFromParameter(), k);
        processor.setValueToValueTree(QvParamBase::patternSnapshotIndex, (float)k / 11.0f);
        EXPECT_EQ(processor.getPatternFromParameter(), k);
        EXPECT_EQ(processor.getCurrentSnapshot(), k);
    }
}

TEST_F(PatternSnapshotTest, PasteCopiesTheActiveEnginesPatternOntoTheCurrentOne)
{
    // Acid: pattern 2 gets an edit, Dark: pattern 2 gets another.
    selectPattern(2);
    set("acid_pitch_step1", 4.0f);
    set("dark_pitch_step1", 6.0f);
    // Copies pattern 2 while Acid is active. The copy still carries Dark's edit, as the paste with
    // Dark active shows.
    processor.copyPasteSnapshot(0);

    set("seqtype", 1.0f);
    selectPattern(5);
    // Pasting with Dark active writes only Dark's values, both live and into stored pattern 5.
    // Acid keeps its default of 0.
    processor.copyPasteSnapshot(1);
    EXPECT_EQ(valueOf("dark_pitch_step1"), 6.0f);
    EXPECT_EQ(stored(1, 5, "dark_pitch_step1"), 6.0f);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 0.0f); // Acid untouched
    EXPECT_EQ(stored(0, 5, "acid_pitch_step1"), 0.0f);

    // One copy pastes onto several patterns.
    selectPattern(7);
    // The copy outlives the first paste, so pattern 7 receives the same values.
    processor.copyPasteSnapshot(1);
    EXPECT_EQ(valueOf("dark_pitch_step1"), 6.0f);
}

TEST_F(PatternSnapshotTest, PasteBeforeAnyCopyOrOntoTheCopiedPatternDoesNothing)
{
    set("acid_pitch_step1", 4.0f);
    selectPattern(1);
    // No copy has been taken yet, so the paste changes nothing. Acid keeps the default recalled
    // for pattern 1.
    processor.copyPasteSnapshot(1);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 0.0f);

    processor.copyPasteSnapshot(0);
    set("acid_pitch_step1", 9.0f);
    // The copy was taken from pattern 1, which is still the current pattern, so pasting leaves the
    // live 9 in place.
    processor.copyPasteSnapshot(1);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 9.0f);
    processor.copyPasteSnapshot(7); // unknown op
    EXPECT_EQ(valueOf("acid_pitch_step1"), 9.0f);
}

TEST_F(PatternSnapshotTest, SnapshotXmlHoldsTheLiveValuesOfEveryEnginesCurrentPattern)
{
    selectPattern(3);
    set("step16_pitch_step4", 11.0f);
    // Asks for type 3 (Step16), whose current pattern is 3. The export reflects the live edit even
    // though no pattern switch stored it.
    auto xml = processor.getSnapshotXml(3);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("snapshot_step16"));
    EXPECT_EQ(xml->getNumChildElements(), 12);
    // Children are snap1 to snap12, so index 3 is tagged snap4. Each child carries one attribute
    // per parameter in the type's run, holding normalised values.
    EXPECT_EQ(xml->getChildElement(3)->getTagName(), "snap4");
    EXPECT_EQ(xml->getChildElement(3)->getNumAttributes(),
              QvPatternSnapshotHandler::getTypeRun(QvParamIndex::step16Type).count);
    EXPECT_FLOAT_EQ((float)xml->getChildElement(3)->getDoubleAttribute("step16_pitch_step4"), 11.0f / 12.0f);

    // An argument of 9 yields the Acid element.
    EXPECT_TRUE(processor.getSnapshotXml(9)->hasTagName("snapshot_acid"));
}
