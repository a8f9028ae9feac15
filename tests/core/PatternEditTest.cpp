/*
 * Tests the processor's pattern edits on step lanes. shiftStepValues rotates the current engine's
 * window of steps, which starts at the start value and holds size plus one steps, wrapping past
 * step 16. The rndrst calls take 1 to reset or 0 to randomize, with a lane number from the
 * engine's list. They write only unlocked steps inside the window and join the open undo
 * transaction. The fixture addresses lanes as a family prefix plus a step number and captures all
 * sixteen steps of each lane for comparison.
 */
#include "support/ProcessorFixture.h"
#include "core/PluginProcessor.h"

namespace
{
class PatternEditTest : public ProcessorFixture<>
{
protected:
    // For example "acid_pitch_step" and 3 give "acid_pitch_step3".
    float step(const juce::String& family, int n) { return valueOf(family + juce::String(n)); }
    void setStep(const juce::String& family, int n, float value) { set(family + juce::String(n), value); }

    /** Gives every step of the lanes a value that names the step and lane. */
    void fillDistinct(const juce::StringArray& families, const std::vector<float>& maxima)
    {
        // (n + f) mod (maximum + 1) keeps each value within its lane's range. For the octave lane
        // (f = 1, maximum 4), step 4 gives 5 mod 5 = 0, so two-valued lanes just alternate 0 and
        // 1.
        for (int f = 0; f < families.size(); ++f)
            for (int n = 1; n <= 16; ++n)
                setStep(families[f], n, std::fmod((float)(n + f), maxima[(size_t)f] + 1.0f));
    }
    // Returns one vector of sixteen values per family, in the order the families are given.
    std::vector<std::vector<float>> snapshot(const juce::StringArray& families)
    {
        std::vector<std::vector<float>> values;
        for (const auto& family : families)
        {
            values.emplace_back();
            for (int n = 1; n <= 16; ++n)
                values.back().push_back(step(family, n));
        }
        return values;
    }
};

const juce::StringArray acidLanes{"acid_pitch_step", "acid_oct_step",   "acid_acc_step",
                                  "acid_slide_step", "acid_onoff_step", "acid_lock_step"};
// Listed in the same order as acidLanes: pitch up to 12, octave up to 4, and the four switches 0
// or 1.
const std::vector<float> acidMaxima{12, 4, 1, 1, 1, 1};
} // namespace

TEST_F(PatternEditTest, ShiftRotatesTheAcidWindowAcrossStep16WithEveryLane)
{
    fillDistinct(acidLanes, acidMaxima);
    set("acid_start", 14);
    set("acid_size", 3); // steps 15, 16, 1, 2
    const auto before = snapshot(acidLanes);

    processor.shiftStepValues(1);
    auto after = snapshot(acidLanes);
    // Right: 15 -> 16, 16 -> 1, 1 -> 2, and 2 wraps to 15; steps 3 to 14 keep their values.
    const int sourceOf[16] = {16, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2, 15};
    for (int lane = 0; lane < acidLanes.size(); ++lane)
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(after[(size_t)lane][(size_t)n - 1], before[(size_t)lane][(size_t)sourceOf[n - 1] - 1])
                << acidLanes[lane] << n;

    // A left shift undoes the right shift exactly.
    processor.shiftStepValues(0);
    EXPECT_EQ(snapshot(acidLanes), before);
}

TEST_F(PatternEditTest, ShiftMovesTheLockWithItsStep)
{
    set("acid_size", 15);
    // Size 15 makes the window all sixteen steps, so the lock moves from step 3 to step 4 like any
    // other lane.
    setStep("acid_lock_step", 3, 1);
    processor.shiftStepValues(1);
    EXPECT_EQ(step("acid_lock_step", 3), 0.0f);
    EXPECT_EQ(step("acid_lock_step", 4), 1.0f);
}

TEST_F(PatternEditTest, ShiftOfOneStepWindowAndOfHexaChangesNothing)
{
    fillDistinct(acidLanes, acidMaxima);
    set("acid_start", 5);
    set("acid_size", 0);
    // Size 0 is a one-step window, so rotating it changes nothing.
    const auto before = snapshot(acidLanes);
    processor.shiftStepValues(1);
    processor.shiftStepValues(0);
    EXPECT_EQ(snapshot(acidLanes), before);

    set("seqtype", 4);
    set("acid_size", 15);
    for (int k = 0; k < 7; ++k)
        set("hexa_pitch_step" + juce::String(k), (float)k);
    const auto state = processor.getValueTreeState()->copyState().toXmlString();
    processor.shiftStepValues(1);
    processor.shiftStepValues(0);
    EXPECT_EQ(processor.getValueTreeState()->copyState().toXmlString(), state);
}

TEST_F(PatternEditTest, ShiftOfStep16MovesTheActionLaneAndDarkShiftsAllSixteenSteps)
{
    const juce::StringArray step16Lanes{"step16_pitch_step", "step16_oct_step", "step16_action_step",
                                        "step16_lock_step"};
    // Maxima for pitch, octave, action and lock. seqtype 3 selects step16.
    fillDistinct(step16Lanes, {12, 4, 7, 1});
    set("seqtype", 3);
    set("step16_size", 15);
    const auto before = snapshot(step16Lanes);
    processor.shiftStepValues(0);
    const auto after = snapshot(step16Lanes);
    // A left shift gives step n the old value of step n + 1, and step 16 takes step 1's.
    for (size_t lane = 0; lane < before.size(); ++lane)
        for (size_t n = 0; n < 16; ++n)
            EXPECT_EQ(after[lane][n], before[lane][(n + 1) % 16]) << step16Lanes[(int)lane] << n + 1;

    const juce::StringArray darkLanes{"dark_pitch_step", "dark_button1_step", "dark_button2_step"};
    // seqtype 1 selects dark. No dark window is set, yet all sixteen steps move: step n takes step
    // n - 1's value, and step 1 takes step 16's.
    fillDistinct(darkLanes, {60, 2, 2});
    set("seqtype", 1);
    const auto darkBefore = snapshot(darkLanes);
    processor.shiftStepValues(1);
    const auto darkAfter = snapshot(darkLanes);
    for (size_t lane = 0; lane < darkBefore.size(); ++lane)
        for (size_t n = 0; n < 16; ++n)
            EXPECT_EQ(darkAfter[lane][n], darkBefore[lane][(n + 15) % 16]) << darkLanes[(int)lane] << n + 1;
}

TEST_F(PatternEditTest, ResetSparesLockedStepsAndStepsOutsideTheWindow)
{
    fillDistinct(acidLanes, acidMaxima);
    for (int n = 1; n <= 16; ++n)
        setStep("acid_lock_step", n, n == 2 || n == 5 ? 1.0f : 0.0f);
    set("acid_start", 0);
    set("acid_size", 7); // steps 1 to 8
    const auto before = snapshot(acidLanes);

    // Lane 5 resets every acid lane except the lock. resetValues gives the written values in lane
    // order: pitch 0, octave 2, accent 0, slide 0, on/off 1.
    processor.rndrstAcidSeq(1, 5);
    const auto after = snapshot(acidLanes);
    const std::vector<float> resetValues{0, 2, 0, 0, 1};
    for (int n = 1; n <= 16; ++n)
        for (size_t lane = 0; lane < resetValues.size(); ++lane)
        {
            const bool written = n <= 8 && n != 2 && n != 5;
            EXPECT_EQ(after[lane][(size_t)n - 1], written ? resetValues[lane] : before[lane][(size_t)n - 1])
                << acidLanes[(int)lane] << n;
        }
}

TEST_F(PatternEditTest, RandomizeWritesOnlyTheChosenLaneOfUnlockedWindowSteps)
{
    // A fixed seed makes the draws repeatable. Zeroed pitches make any non-zero value mark a
    // written step.
    processor.setRandomSeed(7);
    for (int n = 1; n <= 16; ++n)
        setStep("acid_pitch_step", n, 0);
    setStep("acid_lock_step", 11, 1);
    set("acid_start", 9);
    set("acid_size", 3); // steps 10 to 13, step 11 locked
    const auto before = snapshot(acidLanes);

    processor.rndrstAcidSeq(0, 0);
    const auto after = snapshot(acidLanes);
    int changed = 0;
    for (int n = 1; n <= 16; ++n)
    {
        if (after[0][(size_t)n - 1] != 0.0f)
        {
            ++changed;
            // A draw of 0 looks unwritten, so the test only needs one non-zero step and allows at
            // most steps 10, 12 and 13.
            EXPECT_TRUE(n == 10 || n == 12 || n == 13) << n;
        }
    }
    EXPECT_GT(changed, 0);
    for (size_t lane = 1; lane < before.size(); ++lane)
        EXPECT_EQ(after[lane], before[lane]);

    // The same seed gives the same draws.
    for (int n = 1; n <= 16; ++n)
        setStep("acid_pitch_step", n, 0);
    // The seed is not set again here. Matching the first run therefore means the randomize call
    // reseeds from the stored seed.
    processor.rndrstAcidSeq(0, 0);
    EXPECT_EQ(snapshot(acidLanes), after);

    // A lane number the engine does not list does nothing.
    processor.rndrstAcidSeq(1, 6);
    processor.rndrstAcidSeq(1, -1);
    EXPECT_EQ(snapshot(acidLanes), after);
}

TEST_F(PatternEditTest, RandomizedValuesFollowTheirLanesDistributions)
{
    // Many windows' worth of draws: each lane's values stay in its set and keep its rough proportions.
    set("m5816_size", 15);
    set("step16_size", 15);
    std::map<juce::String, std::map<float, int>> counts;
    for (int round = 0; round < 200; ++round)
    {
        processor.setRandomSeed(
            (juce::int64)((juce::uint64)(round + 1) * 0x9E3779B97F4A7C15ull)); // spread seeds
        processor.rndrstM5816Seq(0, 7);
        processor.rndrstStep16Seq(0, 2);
        processor.rndrstDarkSeq(0, 6);
        for (int n = 1; n <= 16; ++n)
            for (const juce::String family :
                 {"m5816_velo_step", "m5816_gateaction_step", "m5816_stepcount_step", "step16_action_step",
                  "dark_button1_step", "dark_button2_step"})
                ++counts[family][family == "m5816_velo_step" ? (step(family, n) > 0.5f ? 1.0f : 0.0f)
                                                             : step(family, n)];
    }
    // 200 rounds of sixteen steps give 3200 draws per lane.
    const float total = 200 * 16;
    EXPECT_NEAR(counts["m5816_velo_step"][1.0f] / total, 0.75f, 0.05f);
    EXPECT_NEAR(counts["m5816_gateaction_step"][3.0f] / total, 0.1f, 0.03f);
    // The expected share of 0 is 0.57 plus 0.43 divided by 14, about 0.60.
    EXPECT_NEAR(counts["m5816_stepcount_step"][0.0f] / total, 0.57f + 0.43f / 14.0f, 0.05f);
    EXPECT_NEAR(counts["step16_action_step"][0.0f] / total, 0.3f, 0.04f);
    EXPECT_NEAR(counts["step16_action_step"][7.0f] / total, 0.04f, 0.02f);
    // Over the run, the action lane must produce all eight values 0 to 7.
    EXPECT_EQ(counts["step16_action_step"].size(), 8u);
    EXPECT_NEAR(counts["dark_button1_step"][2.0f] / total, 0.26f, 0.04f);
    EXPECT_EQ(counts["dark_button2_step"].count(2.0f), 0u); // Stop is never drawn
    EXPECT_NEAR(counts["dark_button2_step"][1.0f] / total, 0.3f, 0.04f);
}

TEST_F(PatternEditTest, DarkLanesCoverOneHalfOfTheStepsEach)
{
    const juce::StringArray darkLanes{"dark_pitch_step", "dark_button1_step", "dark_button2_step"};
    for (int n = 1; n <= 16; ++n)
    {
        // Non-zero values everywhere make a reset's zeros visible.
        setStep("dark_pitch_step", n, 30);
        setStep("dark_button1_step", n, 1);
        setStep("dark_button2_step", n, 2);
    }
    // Lane 5 zeroes button2 on steps 9 to 16 only, keeping steps 1 to 8 and the other two lanes.
    processor.rndrstDarkSeq(1, 5); // "button2_2"
    for (int n = 1; n <= 16; ++n)
    {
        EXPECT_EQ(step("dark_button2_step", n), n <= 8 ? 2.0f : 0.0f) << n;
        EXPECT_EQ(step("dark_button1_step", n), 1.0f);
        EXPECT_EQ(step("dark_pitch_step", n), 30.0f);
    }
    // Lane 0 zeroes pitch on steps 1 to 8 only.
    processor.rndrstDarkSeq(1, 0); // "pitch1"
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(step("dark_pitch_step", n), n <= 8 ? 0.0f : 30.0f) << n;
    // Lane 6 zeroes all three lanes on all sixteen steps.
    processor.rndrstDarkSeq(1, 6);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(step("dark_pitch_step", n) + step("dark_button1_step", n) + step("dark_button2_step", n),
                  0.0f);
}

TEST_F(PatternEditTest, HexaResetAndRandomizeWriteTheSevenKnobs)
{
    for (int k = 0; k < 7; ++k)
        set("hexa_pitch_step" + juce::String(k), 5);
    // Even with a lane number of 99, the hexa reset zeroes all seven knobs.
    processor.rndrstHexaSeq(1, 99);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(valueOf("hexa_pitch_step" + juce::String(k)), 0.0f);

    processor.setRandomSeed(3);
    // With seed 3, at least one of the seven knobs must come out non-zero.
    processor.rndrstHexaSeq(0, 0);
    float sum = 0;
    for (int k = 0; k < 7; ++k)
        sum += valueOf("hexa_pitch_step" + juce::String(k));
    EXPECT_GT(sum, 0.0f);
}

TEST_F(PatternEditTest, EditsJoinTheOpenUndoTransaction)
{
    set("acid_size", 15);
    for (int n = 1; n <= 16; ++n)
        setStep("acid_pitch_step", n, 5);
    // Opening a transaction first means one undo must bring back all sixteen pitches of 5.
    processor.getUndoManager().beginNewTransaction();
    processor.rndrstAcidSeq(1, 0);
    EXPECT_EQ(step("acid_pitch_step", 16), 0.0f);
    processor.undo();
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(step("acid_pitch_step", n), 5.0f) << n;
}
