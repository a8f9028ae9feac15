/*
 * Drives QvTarvex_SeqUnit_Step16 through UnitTestDriver, whose play returns the step shown on each
 * clock step. Helpers build parameter lists for the window and per-step actions, and
 * notesNameSteps makes each step's note reveal which step played. Cases cover how repeats, mute,
 * skip, reverse and return shape a pass, modulation of size, start and repeat probability, resync,
 * restart, pattern selection, stopping and decoding.
 */
#include "UnitTestDriver.h"
#include "engine/QvTarvex_SeqUnit_Step16.h"

namespace
{
using Params = std::vector<std::pair<juce::String, float>>;
// Action values in the parameter's order: 0 to 3 play a step 1 to 4 times, then mute, skip,
// reverse and return.
enum
{
    x1 = 0,
    x2,
    x3,
    x4,
    M,
    S,
    Rev,
    Ret
};

class Step16Unit : public UnitTestDriver<QvTarvex_SeqUnit_Step16>
{
protected:
    void setAction(int step, int action)
    {
        set("step16_action_step" + juce::String(step + 1), (float)action);
    }
    void setAll(const Params& params)
    {
        for (const auto& [id, v] : params)
            set(id, v);
    }
    void clearActions()
    {
        for (int s = 0; s < 16; ++s)
            setAction(s, x1);
    }
    /** Step s plays note 48 + s. */
    void notesNameSteps()
    {
        // Octave 2 covers steps 0 to 11 and octave 3 covers 12 to 15, so step 13 (pitch 1, octave
        // 3) plays 61, which is 48 plus 13.
        for (int s = 0; s < 16; ++s)
        {
            set("step16_pitch_step" + juce::String(s + 1), (float)(s % 12));
            set("step16_oct_step" + juce::String(s + 1), s >= 12 ? 3.0f : 2.0f);
        }
    }
    std::vector<int> stepsOfNotes() const
    {
        std::vector<int> steps;
        for (int n : notesPlayed())
            steps.push_back(n - 48);
        return steps;
    }
};

// The size parameter stores the size minus one, so window(0, 4) writes 3.
Params window(int start, int size)
{
    return {{"step16_start", (float)start}, {"step16_size", (float)(size - 1)}};
}
Params action(int step, int a)
{
    return {{"step16_action_step" + juce::String(step + 1), (float)a}};
}
// Concatenates in order; setAll applies entries in turn, so a later entry for the same id wins.
Params operator+(Params a, const Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(Step16Unit, WalksTheWindowByItsStepActions)
{
    struct Case
    {
        const char* name;
        Params params;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"plain", window(0, 4), {0, 1, 2, 3, 0, 1}},
        {"reverse on the start shows the last repeated step", window(0, 4) + action(0, Rev), {0, 0, 0}},
        {"reverse", window(0, 8) + action(3, Rev), {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0}},
        {"reverse at the wrap", window(12, 8) + action(15, Rev), {12, 13, 14, 15, 14, 13, 12, 13}},
        {"return", window(0, 8) + action(3, Ret), {0, 1, 2, 0, 1, 2}},
        {"return on the start", window(0, 4) + action(0, Ret), {0, 1, 2, 3, 0, 1}},
        {"return before a reverse", window(0, 8) + action(1, Ret) + action(3, Rev), {0, 0, 0}},
        {"repeats", window(0, 4) + action(1, x3), {0, 1, 1, 1, 2, 3, 0}},
        {"repeats both ways",
         window(0, 8) + action(3, Rev) + action(2, x3),
         {0, 1, 2, 2, 2, 3, 2, 2, 2, 1, 0, 1}},
        {"mute and skip", window(0, 4) + action(1, M) + action(2, S), {0, 1, 3, 0, 1}},
    };
    for (const auto& c : cases)
    {
        // Actions left by the previous case would otherwise carry over, and stopBlock returns the
        // unit to its start between cases.
        clearActions();
        setAll(c.params);
        EXPECT_EQ(play(0, (int)c.shown.size()), c.shown) << c.name;
        stopBlock();
    }
}

TEST_F(Step16Unit, MutedStepsTakeTheirClockStepSilently)
{
    notesNameSteps();
    setAll(window(0, 4) + action(1, M) + action(2, S));
    play(0, 5);
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{0, 3, 0}));
    // stepsWithNotes gives clock steps. Step 1 is shown silently on clock 1, and skipped step 2
    // takes no clock step, so the notes sound on clocks 0, 2 and 3.
    EXPECT_EQ(stepsWithNotes(), (std::vector<int>{0, 2, 3}));
}

TEST_F(Step16Unit, ASkippedWindowNeverPlaysTheStepAfterIt)
{
    // A three-step window of skips: the fourth step is outside and stays silent.
    notesNameSteps();
    setAll(window(0, 3) + action(0, S) + action(1, S) + action(2, S));
    EXPECT_EQ(play(0, 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(events.empty());

    // Skips at the front of a window still let its later steps play, and only those.
    setAll(window(0, 3) + action(0, S) + action(1, S) + action(2, x1));
    EXPECT_EQ(play(4, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{2, 2, 2}));
}

TEST_F(Step16Unit, SizeModulation)
{
    notesNameSteps();
    std::vector<int> fifteen;
    for (int s = 0; s < 15; ++s)
        fifteen.push_back(s);
    fifteen.push_back(0);

    setMod(0, 20, 0.0f); // any slot on the size caps the window at 15 steps
    play(0, 16);
    EXPECT_EQ(stepsOfNotes(), fifteen);

    setAll(window(5, 8));
    setMod(0, 20, -0.7f); // 8 + trunc(-10.5), clamped to 0: the start step on every clock step
    events.clear();
    EXPECT_EQ(play(16, 3), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{5, 5, 5}));

    setMod(0, 19, 0.2f); // start + trunc(3.0)
    set("step16_start", 0);
    events.clear();
    // Stopping restarts the pass, so the new start of 0 plus the modulated 3 begins at step 3.
    stopBlock();
    play(0, 3);
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{3, 4, 5}));
}

// Target 21 adds to the repeat probability, and the sum is clamped. Both 0.6 plus 0.5 and 0 plus 1
// reach every repeat, while 1 minus 1 sounds none. The first play of step 0 sounds in every case.
TEST_F(Step16Unit, RepeatProbabilityDecidesWhetherRepeatsSound)
{
    struct Case
    {
        float prob, mod;
        std::vector<int> noteSteps; // step 0 is x4 (clock steps 0..3), step 1 plain
    };
    const Case cases[] = {
        {0.0f, 0.0f, {0, 4}},          {1.0f, 0.0f, {0, 1, 2, 3, 4}},
        {0.0f, 1.0f, {0, 1, 2, 3, 4}}, // the sum reaches 1: every repeat
        {0.6f, 0.5f, {0, 1, 2, 3, 4}}, {1.0f, -1.0f, {0, 4}},
    };
    for (const auto& c : cases)
    {
        setAll(window(0, 2) + action(0, x4));
        set("step16_repeatprob", c.prob);
        setMod(0, 21, c.mod);
        events.clear();
        sample = 0;
        EXPECT_EQ(play(0, 5), (std::vector<int>{0, 0, 0, 0, 1}));
        EXPECT_EQ(stepsWithNotes(), c.noteSteps) << c.prob << " + " << c.mod;
        stopBlock();
    }
}

TEST_F(Step16Unit, EveryRepeatThatSoundsIsAShortNoteOfItsOwn)
{
    setAll(window(0, 1) + action(0, x4));
    play(0, 4);
    ASSERT_EQ(events.size(), 8u);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_TRUE(events[(size_t)(2 * k)].on);
        EXPECT_FALSE(events[(size_t)(2 * k + 1)].on);
        // Each note-off lands half a step after its own clock step, so every repeat is a separate
        // short note.
        EXPECT_NEAR((double)events[(size_t)(2 * k + 1)].sample, k * 5512 + 0.5 * 5512.5, 1.0);
    }
}

TEST_F(Step16Unit, AResyncStartsANewPassWalkedToTheClocksPlace)
{
    setAll(window(0, 8) + action(5, Rev));
    play(0, 2);
    set("step16_resync", 1);
    // 38 mod 16 = 6 clock steps walked (0, 1, 2, 3, 4 and the reverse step 5), then the backward run.
    EXPECT_EQ(play(38, 2), (std::vector<int>{4, 3}));
}

TEST_F(Step16Unit, RestartKeepsTheDirectionOfAPingPong)
{
    setAll(window(0, 8) + action(3, Rev));
    EXPECT_EQ(play(0, 5), (std::vector<int>{0, 1, 2, 3, 2}));
    set("step16_restart", 1);
    // After the restart the pass shows the reverse step 3 again and keeps walking backward.
    EXPECT_EQ(play(5, 4), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(Step16Unit, WithTheChainerTheShownStepFollowsTheSelectedPattern)
{
    // Pattern 2's start is set only through its snapshot state, and the third argument of play
    // selects pattern 2.
    unit.updateSnapshotStates(2, "step16_start", 8);
    EXPECT_EQ(play(0, 3, 2), (std::vector<int>{0, 1, 2}));
    for (int s = 0; s < 16; ++s)
        setAction(s, S);
    EXPECT_EQ(play(3, 2, 2), (std::vector<int>{-1, -1})); // nothing playable in the selected pattern
    EXPECT_EQ(noteOns().size(), 5u);                      // pattern 2 plays on
}

TEST_F(Step16Unit, StoppingEndsHeldNotesShowsZeroAndResets)
{
    set("step16_gate", 0.999999f);
    block(512, true, 0, 100);
    events.clear();
    // The stop reports step 0 and emits one note-off for the held note at a sample that is a
    // multiple of 256. It empties the sounding list, and the next play starts again at step 0.
    EXPECT_EQ(stopBlock(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].on);
    EXPECT_EQ(events[0].sample % 256, 0);
    EXPECT_TRUE(sounding.empty());
    EXPECT_EQ(play(0, 1), (std::vector<int>{0}));
}

TEST_F(Step16Unit, DecodingClampsAndIgnoresLocks)
{
    set("step16_action_step1", 12);
    set("step16_oct_step1", -4);
    set("step16_start", 40);
    set("step16_repeatprob", 2);
    set("step16_velo", -1);
    set("step16_lock_step1", 1);
    unit.updateSnapshotStates(1, "step16_restart", 1);
    const auto& p = unit.getPatternStates(0);
    // Action 12 clamps to 7, octave -4 to -24, start 40 to 15, repeat probability 2 to 1 and
    // velocity -1 to 0. The lock parameter changes nothing, and a restart written to pattern 1's
    // snapshot leaves no restart pending.
    EXPECT_EQ(p.action[0].get(), 7);
    EXPECT_EQ(p.oct[0].get(), -24);
    EXPECT_EQ(p.start.get(), 15);
    EXPECT_FLOAT_EQ(p.repeatProb.get(), 1.0f);
    EXPECT_FLOAT_EQ(p.velo.get(), 0.0f);
    EXPECT_FALSE(unit.getPatternStates(1).restartPending.load());
}
