/*
 * Drives QvTarvex_SeqUnit_Dark through UnitTestDriver and checks how it walks two halves of eight
 * steps. The walk depends on per-half direction, per-step Off, Skip, Jump and Stop buttons,
 * restart, resync and pattern changes. Note numbers come from knob, range and transpose, and the
 * tests also cover their modulation, gate timing, stopping, chained patterns and clamped decoding.
 * Most cases compare the steps returned by play with an expected walk, or map notes back to steps
 * through notesNameSteps.
 */
#include "UnitTestDriver.h"
#include "engine/QvTarvex_SeqUnit_Dark.h"

namespace
{
class DarkUnit : public UnitTestDriver<QvTarvex_SeqUnit_Dark>
{
protected:
    // Steps are zero-based here and one-based in the id, so setStep("button1", 2, 1) sets
    // dark_button1_step3.
    void setStep(const juce::String& family, int step, float value)
    {
        set("dark_" + family + "_step" + juce::String(step + 1), value);
    }
    /** Knob range of 5 octaves and knob s on step s: a note names its step (48 + s). */
    void notesNameSteps()
    {
        set("dark_knobrange", 4);
        for (int s = 0; s < 16; ++s)
            setStep("pitch", s, (float)s);
    }
    std::vector<int> stepsOfNotes() const
    {
        std::vector<int> steps;
        for (int n : notesPlayed())
            steps.push_back(n - 48);
        return steps;
    }
};

// Inclusive at both ends and counts down when from is above to: range(7, 4) gives 7, 6, 5, 4, and
// range(0, 0) gives just 0.
std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1)
        v.push_back(s);
    return v;
}
// Sets button1 to 2, the Skip value in these tests, on all sixteen steps.
std::vector<std::pair<juce::String, float>> allSkipped()
{
    std::vector<std::pair<juce::String, float>> params;
    for (int s = 1; s <= 16; ++s)
        params.push_back({"dark_button1_step" + juce::String(s), 2.0f});
    return params;
}
// Concatenates expected walks; a is taken by value and extended.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(DarkUnit, WalksItsHalvesByButtonsAndDirections)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<juce::String, float>> params;
        std::vector<int> shown;
    };
    // In the skip case steps 1, 2 and 15 are skipped, so a pass runs 0, 3..14 and the next one
    // starts 0, 3, 4. With a Jump on step 4, every pass ends there and starts again from 0.
    const Case cases[] = {
        {"forward", {}, range(0, 15) + range(0, 2)},
        {"both backward",
         {{"dark_direction1", 1}, {"dark_direction2", 1}},
         range(7, 0) + range(15, 8) + range(7, 6)},
        {"second half backward", {{"dark_direction2", 1}}, range(0, 7) + range(15, 8) + range(0, 1)},
        {"skips take no turn",
         {{"dark_button1_step2", 2}, {"dark_button1_step3", 2}, {"dark_button1_step16", 2}},
         std::vector<int>{0} + range(3, 14) + range(0, 0) + range(3, 4)},
        {"one Jump ends the pass", {{"dark_button2_step5", 1}}, range(0, 4) + range(0, 4) + range(0, 1)},
        {"one Jump, backward half",
         {{"dark_button2_step5", 1}, {"dark_direction1", 1}},
         range(7, 4) + range(7, 4)},
        {"a skipped Jump still ends the pass",
         {{"dark_button2_step5", 1}, {"dark_button1_step5", 2}},
         range(0, 3) + range(0, 3)},
        {"one Jump in the second half", {{"dark_button2_step11", 1}}, range(0, 10) + range(0, 2)},
        {"two Jumps loop", {{"dark_button2_step3", 1}, {"dark_button2_step6", 1}}, range(2, 5) + range(2, 5)},
        {"two Jumps across the halves",
         {{"dark_button2_step7", 1}, {"dark_button2_step10", 1}},
         range(6, 9) + range(6, 9)},
        {"Stop holds", {{"dark_button2_step7", 2}}, range(0, 6) + std::vector<int>{6, 6, 6}},
        {"all skipped shows 0", allSkipped(), {0, 0, 0}},
    };

    for (const auto& c : cases)
    {
        // Each case first clears both button rows and both directions, so no setting from the
        // previous case leaks in.
        for (int s = 0; s < 16; ++s)
        {
            set("dark_button1_step" + juce::String(s + 1), 0);
            set("dark_button2_step" + juce::String(s + 1), 0);
        }
        set("dark_direction1", 0);
        set("dark_direction2", 0);
        for (const auto& [id, v] : c.params)
            set(id, v);
        set("dark_restart", 1);
        EXPECT_EQ(play(0, (int)c.shown.size()), c.shown) << c.name;
        // Stopping starts a new pass, as a later test checks, so the next case begins at step 0.
        stopBlock();
    }
}

TEST_F(DarkUnit, OffAndSkipStepsPlayNoNote)
{
    notesNameSteps();
    setStep("button1", 2, 1); // Off: keeps its turn silently
    setStep("button1", 3, 2); // Skip: no turn
    play(0, 6);
    // The Off step 2 keeps its clock step but plays nothing, and the Skip step 3 takes no clock
    // step. Six clock steps therefore reach 0, 1, 2, 4, 5, 6, and notes sound on clock steps 0, 1,
    // 3, 4, 5.
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{0, 1, 4, 5, 6}));
    EXPECT_EQ(stepsWithNotes(), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(countOffs(), 5); // every note ends at its gate, the Off step's clock step too
}

TEST_F(DarkUnit, EveryStepSkippedPlaysNothing)
{
    for (int s = 0; s < 16; ++s)
        setStep("button1", s, 2);
    EXPECT_EQ(play(0, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(events.empty());
}

TEST_F(DarkUnit, ARandomHalfPlaysEachPlayableStepOncePerPass)
{
    set("dark_direction1", 2);
    set("dark_direction2", 2);
    setStep("button1", 5, 2);
    setStep("button1", 12, 2);
    // Skipping steps 5 and 12 leaves seven playable steps in each half, so a pass is 14 clock
    // steps and 14 * 4 covers four passes.
    const auto shown = play(0, 14 * 4);
    std::vector<int> expectedPass = range(0, 4) + range(6, 11) + range(13, 15);
    bool someOrderDiffers = false;
    for (int pass = 0; pass < 4; ++pass)
    {
        std::vector<int> firstHalf(shown.begin() + pass * 14, shown.begin() + pass * 14 + 7);
        std::vector<int> secondHalf(shown.begin() + pass * 14 + 7, shown.begin() + pass * 14 + 14);
        // Only the first halves are checked for variety; the EXPECT_TRUE below needs at least one
        // of the four to be out of order.
        someOrderDiffers |= !std::is_sorted(firstHalf.begin(), firstHalf.end());
        std::sort(firstHalf.begin(), firstHalf.end());
        std::sort(secondHalf.begin(), secondHalf.end());
        EXPECT_EQ(firstHalf + secondHalf, expectedPass) << "pass " << pass;
    }
    EXPECT_TRUE(someOrderDiffers);
}

TEST_F(DarkUnit, ARandomHalfWithOneJumpEndsThePassWhenItDrawsTheJump)
{
    set("dark_direction1", 2);
    setStep("button2", 4, 1);
    const auto shown = play(0, 60);
    std::vector<int> pass;
    int passes = 0;
    // With only the first half random, steps 0..4 can appear, each pass ends when it draws the
    // Jump on step 4, and no step may repeat within a pass.
    for (int s : shown)
    {
        ASSERT_LE(s, 4);
        EXPECT_TRUE(std::find(pass.begin(), pass.end(), s) == pass.end()) << "step " << s << " twice";
        pass.push_back(s);
        if (s == 4)
        {
            pass.clear();
            ++passes;
        }
    }
    EXPECT_GT(passes, 5);
}

TEST_F(DarkUnit, AStopHoldsUntilRestartAndItsNoteEndsAtTheGate)
{
    notesNameSteps();
    setStep("button2", 2, 2);
    // A Stop on step 2 keeps the walk at 2, but only the first visit plays a note.
    EXPECT_EQ(play(0, 5), (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_TRUE(unit.isStopped());
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(countOffs(), 3);
    EXPECT_TRUE(sounding.empty());

    set("dark_restart", 1);
    EXPECT_FALSE(unit.isStopped());
    EXPECT_EQ(play(5, 2), (std::vector<int>{0, 1})); // a new pass
}

TEST_F(DarkUnit, RestartStartsANewPassAtTheNextStep)
{
    play(0, 5);
    set("dark_restart", 0); // any change of the button counts
    EXPECT_EQ(play(5, 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(DarkUnit, AResyncWalksThePassToTheClocksPlaceInItsCycle)
{
    notesNameSteps();
    play(0, 3);
    events.clear();
    set("dark_resync", 1);
    // Without the resync the walk would continue at step 3; clock step 37 puts it at 5 instead.
    EXPECT_EQ(play(37, 2), (std::vector<int>{5, 6})); // 37 mod 16 = 5
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{5, 6}));

    set("dark_resync", 0); // a release does not request one
    EXPECT_EQ(play(39, 1), (std::vector<int>{7}));
}

TEST_F(DarkUnit, ChangingThePlayingPatternStartsANewPass)
{
    play(0, 4);
    unit.setPatternIndex(3);
    EXPECT_EQ(play(4, 2), (std::vector<int>{0, 1}));
}

TEST_F(DarkUnit, NoteNumberSpreadsTheKnobOverTheRangeAndAddsTheHalfsTranspose)
{
    struct Case
    {
        int knob, range, transp1, transp2, step;
        int expected;
    };
    // The expected offsets fit knob × (12 × (range + 1) − 1) / 59, cut toward zero. Knob 60 at
    // range 0 gives 11.2, so 11, and at range 4 gives 60. Transpose settings 0, 1 and 2 shift by
    // −12, 0 and +12, and step 8 takes the second half's transpose.
    const Case cases[] = {
        {60, 0, 1, 1, 0, 48 + 11}, {60, 4, 1, 1, 0, 48 + 60},
        {59, 2, 1, 1, 0, 48 + 35}, {30, 1, 1, 1, 0, 48 + 11}, // 30 x 23 / 59 = 11.7, cut toward zero
        {0, 0, 0, 2, 0, 36},       {0, 0, 0, 2, 8, 60},
        {60, 4, 2, 1, 0, 120}, // clamped to 127 only above it
    };
    for (const auto& c : cases)
    {
        setStep("pitch", c.step, (float)c.knob);
        set("dark_knobrange", (float)c.range);
        set("dark_transp1", (float)c.transp1);
        set("dark_transp2", (float)c.transp2);
        events.clear();
        // A new pass starts here and the steps before c.step are skipped, so the single clock step
        // played lands on c.step.
        stopBlock(); // a new pass from step 0
        for (int s = 0; s < c.step; ++s)
            setStep("button1", s, 2);
        play(0, 1);
        for (int s = 0; s < c.step; ++s)
            setStep("button1", s, 0);
        ASSERT_EQ(noteOns().size(), 1u);
        EXPECT_EQ(noteOns()[0].note, c.expected) << "knob " << c.knob << " range " << c.range;
        setStep("pitch", c.step, 0);
    }
}

TEST_F(DarkUnit, ModulationOfTransposesKnobRangeVelocityAndGate)
{
    struct Case
    {
        int id;
        float m;
        int step;     // played step (earlier steps skipped)
        int note;     // expected note number
        int velocity; // expected velocity
    };
    // Every step has knob 59 at range 4, which gives 48 + 59 unmodulated; each case applies one
    // modulation value to one id.
    const Case cases[] = {
        {14, 0.5f, 0, 48 + 59, 80}, // rint(0.5) = 0: halves round to even
        {14, 0.51f, 0, 48 + 59 + 12, 80},
        {14, -1.0f, 0, 48 + 59 - 12, 80},
        {15, 1.0f, 0, 48 + 59, 80}, // the other half's transpose
        {15, 1.0f, 8, 48 + 59 + 12, 80},
        {16, 0.0f, 0, 48 + 59, 80},  // a zero knob-range modulation leaves the range
        {16, -0.3f, 0, 48 + 35, 80}, // 4 - 1.2 = 2.8: 3 octaves
        {16, -1.0f, 0, 48 + 11, 80}, // below 0: one octave
        {2, -1.0f, 0, 48 + 59, 1},   // velocity floor 0.01
        {1, 0.25f, 0, 48 + 59 + 3, 80},
    };
    set("dark_knobrange", 4);
    for (int s = 0; s < 16; ++s)
        setStep("pitch", s, 59);
    for (const auto& c : cases)
    {
        setMod(0, c.id, c.m);
        events.clear();
        stopBlock();
        for (int s = 0; s < c.step; ++s)
            setStep("button1", s, 2);
        play(0, 1);
        for (int s = 0; s < c.step; ++s)
            setStep("button1", s, 0);
        ASSERT_EQ(noteOns().size(), 1u) << "id " << c.id;
        EXPECT_EQ(noteOns()[0].note, c.note) << "id " << c.id << " m " << c.m;
        EXPECT_EQ(noteOns()[0].velocity, c.velocity) << "id " << c.id << " m " << c.m;
    }
}

TEST_F(DarkUnit, NotesEndAtTheStartOfTheBlockInWhichTheirGatePasses)
{
    struct Case
    {
        float gate, gateMod;
        // With gate 0.5 the phase is 0.093 + 4 × 0.091 = 0.457 after five blocks and crosses 0.5
        // in the sixth, so the off sits at that block's start, 512 + 4 × 500 = 2512. Gate 0.01
        // passes inside block 0 and ends at 512. A fully modulated 0.999999 crosses in the block
        // starting at 512 + 9 × 500 = 5012.
        juce::int64 offSample;
    };
    // Phase after the 512-sample block 0.093, then 0.091 per 500-sample block.
    const Case cases[] = {
        {0.5f, 0.0f, 2512}, {0.5f, -1.0f, 512}, {0.01f, 0.0f, 512}, {0.999999f, 1.0f, 5012}};
    for (const auto& c : cases)
    {
        set("dark_gate", c.gate);
        setMod(0, 3, c.gateMod);
        events.clear();
        sample = 0;
        play(0, 1);
        ASSERT_EQ(events.size(), 2u) << c.gate << " " << c.gateMod;
        EXPECT_EQ(events[1].sample, c.offSample) << c.gate << " " << c.gateMod;
        stopBlock();
    }
}

TEST_F(DarkUnit, StoppingEndsHeldNotesShowsZeroAndStartsANewPass)
{
    set("dark_gate", 0.999999f);
    // A gate just under 1 keeps step 1's note sounding when the stop comes.
    block(512, true, 0, 40);
    block(512, true, 1, 40);
    events.clear();
    // The stop returns step 0 and ends the held note at the start of its block, a multiple of 256
    // samples.
    EXPECT_EQ(stopBlock(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].on);
    EXPECT_EQ(events[0].sample % 256, 0);
    EXPECT_TRUE(sounding.empty());
    EXPECT_EQ(play(0, 1), (std::vector<int>{0}));
}

TEST_F(DarkUnit, WithTheChainerTheDisplayCopyShowsTheSelectedPatternsWalk)
{
    notesNameSteps();
    unit.updateSnapshotStates(5, "dark_direction1", 1); // pattern 5 plays the first half backward
    for (int s = 0; s < 16; ++s)
        unit.updateSnapshotStates(5, "dark_pitch_step" + juce::String(s + 1), (float)s);
    unit.updateSnapshotStates(5, "dark_knobrange", 4);
    const auto shown = play(0, 4, 5);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    // The returned steps follow the forward walk, while the notes come from pattern 5, whose first
    // half runs backward: 7, 6, 5, 4.
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{7, 6, 5, 4}));
}

TEST_F(DarkUnit, DecodingClampsAndWritesTheRightPattern)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    set("dark_pitch_step1", 99);
    set("dark_button1_step2", 7);
    set("dark_button2_step3", -3);
    set("dark_direction1", 5);
    set("dark_transp1", 9);
    set("dark_transp2", nan);
    set("dark_velo", 3);
    set("dark_gate", 0);
    set("dark_knobrange", 40);
    set("dark_pitch_step17", 5);
    unit.updateSnapshotStates(12, "dark_pitch_step2", 3); // the display copy is not a stored pattern
    unit.updateSnapshotStates(2, "dark_restart", 1);      // restart and resync act only live

    // Clamps seen here: knob 99 to 60, button1 7 to 2, button2 -3 to 0, direction 5 to 2,
    // transpose 9 to 12 and NaN to -12, velocity 3 to 1, gate 0 to 0.01 and knob range 40 to 4.
    const auto& p = unit.getPatternStates(0);
    EXPECT_EQ(p.pitch[0].get(), 60);
    EXPECT_EQ(p.button1[1].get(), 2);
    EXPECT_FALSE(p.stepReady.isUnplayed(1)); // a skip leaves the pass at once
    EXPECT_EQ(p.button2[2].get(), 0);
    EXPECT_EQ(p.direction1.get(), 2);
    EXPECT_EQ(p.transp1.get(), 12);
    EXPECT_EQ(p.transp2.get(), -12);
    EXPECT_FLOAT_EQ(p.velo.get(), 1.0f);
    EXPECT_FLOAT_EQ(p.gate.get(), 0.01f);
    EXPECT_EQ(p.knobRange.get(), 4);
    EXPECT_EQ(unit.getPatternStates(12).pitch[1].get(), 0);
    EXPECT_FALSE(unit.getPatternStates(2).restartPending.load());

    // After setPatternIndex(4), set writes pattern 4 and leaves pattern 0 alone.
    unit.setPatternIndex(4);
    set("dark_pitch_step3", 6);
    EXPECT_EQ(unit.getPatternStates(4).pitch[2].get(), 6);
    EXPECT_EQ(unit.getPatternStates(0).pitch[2].get(), 0);
}
