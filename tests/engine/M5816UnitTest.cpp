/*
 * Exercises the M5816 sequencer unit through UnitTestDriver, which sets parameters by id, runs the
 * unit over clock steps with play(from, count, pattern) returning the step shown at each clock
 * step, and records note events with their sample, channel and note. The tests cover how the walk
 * moves through the start/size window in each direction, with skips and repeat counts, how gate
 * actions and slides shape the notes, window modulation, resync, restart and stop, writing a
 * second pattern through updateSnapshotStates, and the clamping of decoded values. Parameters
 * persist across the cases of a test, so loops reset what they change and call stopBlock between
 * cases.
 */
#include "UnitTestDriver.h"
#include "engine/QvTarvex_SeqUnit_M5816.h"

namespace
{
using Params = std::vector<std::pair<juce::String, float>>;

// Parameter ids follow "m5816_<family>_step<n>" with n counting from 1.
class M5816Unit : public UnitTestDriver<QvTarvex_SeqUnit_M5816>
{
protected:
    // Takes a 0-based step and converts it to the 1-based id suffix.
    void setStep(const juce::String& family, int step, float value)
    {
        set("m5816_" + family + "_step" + juce::String(step + 1), value);
    }
    void setAll(const Params& params)
    {
        for (const auto& [id, v] : params)
            set(id, v);
    }
    /** Step s plays note 48 + s (pitch s, octaves for steps above 12). */
    void notesNameSteps()
    {
        for (int s = 0; s < 16; ++s)
        {
            // Octave 2 below step 12 and 3 from step 12 on gives each step its own note, 48 + s.
            setStep("pitch", s, (float)(s % 12));
            setStep("oct", s, s >= 12 ? 3.0f : 2.0f);
        }
    }
    // Maps each played note back to its step by subtracting 48, which holds only after
    // notesNameSteps.
    std::vector<int> stepsOfNotes() const
    {
        std::vector<int> steps;
        for (int n : notesPlayed())
            steps.push_back(n - 48);
        return steps;
    }
};

// Size is stored as size - 1, so window(0, 4, 0) sets m5816_size to 3.
Params window(int start, int size, int direction)
{
    return {{"m5816_start", (float)start},
            {"m5816_size", (float)(size - 1)},
            {"m5816_direction", (float)direction}};
}
// Appends b after a, so setAll applies b's values last.
Params operator+(Params a, const Params& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(M5816Unit, WalksTheWindowInPassesByDirectionSkipsAndRepeats)
{
    struct Case
    {
        const char* name;
        Params params;
        std::vector<int> shown;
    };
    // Directions are 0 forward, 1 backward, 2 forward and back with single ends, 3 with repeated
    // ends, 4 random. Skipped steps take no clock step, and a repeat count of n keeps a step for n
    // + 1 clock steps: count 3 on step 1 shows it four times.
    const Case cases[] = {
        {"forward", window(0, 4, 0), {0, 1, 2, 3, 0, 1}},
        {"backward", window(0, 4, 1), {3, 2, 1, 0, 3}},
        {"forward and back, single ends", window(0, 4, 2), {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
        {"forward and back, repeated ends", window(0, 4, 3), {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
        {"wrapping window, single ends", window(14, 4, 2), {14, 15, 0, 1, 0, 15, 14, 15}},
        {"single ends turn at the last playable step",
         window(0, 4, 2) + Params{{"m5816_skip_step4", 1}},
         {0, 1, 2, 2, 1, 0, 1, 2, 2}},
        {"repeated ends turn at the first playable step",
         window(0, 4, 3) + Params{{"m5816_skip_step1", 1}},
         {1, 2, 3, 3, 2, 1, 1, 2}},
        {"skips take no clock step",
         window(0, 4, 0) + Params{{"m5816_skip_step2", 1}, {"m5816_skip_step3", 1}},
         {0, 3, 0, 3}},
        {"size 1 forward", window(9, 1, 0), {9, 9, 9}},
        {"size 1 backward", window(9, 1, 1), {9, 9, 9}},
        {"size 1 single ends", window(9, 1, 2), {9, 9, 9}},
        {"size 1 repeated ends", window(9, 1, 3), {9, 9, 9}},
        {"size 1 random", window(9, 1, 4), {9, 9, 9}},
        {"a repeat count holds the walk",
         window(0, 4, 0) +
             Params{{"m5816_stepcount_step2", 3}, {"m5816_gateaction_step2", 1}, {"m5816_repeatdiv", 1}},
         {0, 1, 1, 1, 1, 2, 3, 0}},
        {"repeats in both directions",
         window(0, 3, 2) + Params{{"m5816_stepcount_step2", 1}},
         {0, 1, 1, 2, 1, 1, 0, 1, 1, 2}},
    };

    for (const auto& c : cases)
    {
        // Clears skips, repeats and gate actions left from the previous case before the case's own
        // parameters go in.
        for (int s = 0; s < 16; ++s)
        {
            setStep("skip", s, 0);
            setStep("stepcount", s, 0);
            setStep("gateaction", s, 0);
        }
        set("m5816_repeatdiv", 0);
        setAll(c.params);
        EXPECT_EQ(play(0, (int)c.shown.size()), c.shown) << c.name;
        // Stopping between cases lets each walk start again from the window's beginning.
        stopBlock();
    }
}

TEST_F(M5816Unit, EveryStepOfTheWindowSkippedPlaysNothingAndShowsTheLastHeldStep)
{
    setAll(window(0, 4, 0));
    setStep("stepcount", 2, 1);
    // The repeat count on step 2 holds it for a second clock step, making step 2 the last one
    // held.
    EXPECT_EQ(play(0, 4), (std::vector<int>{0, 1, 2, 2}));
    for (int s = 0; s < 4; ++s)
        setStep("skip", s, 1);
    events.clear();
    // With every step of the window skipped the walk keeps showing step 2 and sends no note-on.
    EXPECT_EQ(play(4, 3), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(noteOns().empty());
}

TEST_F(M5816Unit, RandomDirectionPlaysEveryAvailableStepOncePerPass)
{
    // The window 12..17 wraps to steps 12-15, 0 and 1; skip id 15 is step 14, leaving five
    // available steps.
    setAll(window(12, 6, 4) + Params{{"m5816_skip_step15", 1}});
    const auto shown = play(0, 5 * 8);
    const std::vector<int> available{0, 1, 12, 13, 15};
    bool someOrderDiffers = false;
    for (int pass = 0; pass < 8; ++pass)
    {
        // Each pass is five clock steps; sorted, it must hold every available step exactly once.
        std::vector<int> steps(shown.begin() + pass * 5, shown.begin() + pass * 5 + 5);
        someOrderDiffers |= steps != std::vector<int>{12, 13, 15, 0, 1};
        std::sort(steps.begin(), steps.end());
        EXPECT_EQ(steps, available) << "pass " << pass;
    }
    // At least one of the eight passes must come in a different order than the ascending one.
    EXPECT_TRUE(someOrderDiffers);
}

TEST_F(M5816Unit, GateActionsShapeTheNotesOverARepeatedStep)
{
    struct Case
    {
        int gateAction, repeatDiv;
        bool slide;
        std::vector<int> noteSteps; // clock steps with a note-on (the step lasts steps 0..3)
        double firstLength;         // in steps
    };
    // Step 0 lasts four clock steps through count 3. Action 0 plays one note over the repeats, 1
    // retriggers (every second clock step with divider setting 1), 2 plays one short note, 3 stays
    // silent.
    const Case cases[] = {
        {0, 0, false, {0, 4}, 3.5},          // one note of 3 steps plus the gate
        {1, 1, false, {0, 2, 4}, 0.5},       // retriggered on every second clock step
        {1, 0, false, {0, 1, 2, 3, 4}, 0.5}, // on every clock step
        {2, 0, false, {0, 4}, 0.5},          // one short note
        {3, 0, false, {4}, 0.0},             // silent
    };
    for (const auto& c : cases)
    {
        setAll(window(0, 2, 0));
        setStep("pitch", 1, 5);
        setStep("stepcount", 0, 3);
        setStep("gateaction", 0, (float)c.gateAction);
        set("m5816_repeatdiv", (float)c.repeatDiv);
        events.clear();
        // Restarting the sample count makes event samples relative to this case's first clock
        // step.
        sample = 0;
        const auto shown = play(0, 5);
        EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1})) << "action " << c.gateAction;
        EXPECT_EQ(stepsWithNotes(), c.noteSteps) << "action " << c.gateAction << " div " << c.repeatDiv;
        if (c.firstLength > 0.0)
        {
            ASSERT_GE(events.size(), 2u);
            EXPECT_FALSE(events[1].on);
            // Lengths are given in steps of 5512.5 samples.
            EXPECT_NEAR((double)(events[1].sample - events[0].sample), c.firstLength * 5512.5, 1.0)
                << "action " << c.gateAction;
        }
        stopBlock();
    }
}

TEST_F(M5816Unit, OnlyTheLastRetriggerOfAStepSlides)
{
    // x4, retrigger on every clock step, slide: the first three notes end at their gate, the last holds.
    setAll(window(0, 2, 0));
    setStep("stepcount", 0, 3);
    setStep("gateaction", 0, 1);
    setStep("slide", 0, 1);
    setStep("pitch", 1, 5);
    play(0, 5);
    ASSERT_EQ(noteOns().size(), 5u);
    // Notes at steps 0, 1, 2 end within their own step; the one at step 3 sounds until step 4's note starts.
    std::vector<std::pair<int, juce::int64>> offs;
    for (const auto& e : events)
        if (!e.on)
            offs.emplace_back(e.note, e.sample);
    ASSERT_GE(offs.size(), 4u);
    // Each of the first three notes ends half a step after its own clock step.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR((double)offs[(size_t)k].second, k * 5512.0 + 0.5 * 5512.5, 1.0);
    EXPECT_EQ(offs[3].first, 48);
    // The last retrigger holds past sample 4 * 5512, where step 1's note starts.
    EXPECT_GT(offs[3].second, 4 * 5512); // after the next note started over it
}

TEST_F(M5816Unit, ASlideIntoTheSameNoteKeepsOneNote)
{
    struct Case
    {
        int nextAction;
        size_t noteOns;
    };
    // Both steps share one pitch: a slide with next action 0 or 2 keeps the single note, while
    // retrigger action 1 starts a second note-on.
    for (const auto& c : {Case{0, 1}, Case{2, 1}, Case{1, 2}})
    {
        setAll(window(0, 2, 0));
        setStep("slide", 0, 1);
        setStep("gateaction", 1, (float)c.nextAction);
        events.clear();
        play(0, 2);
        EXPECT_EQ(noteOns().size(), c.noteOns) << "next action " << c.nextAction;
        stopBlock();
        EXPECT_TRUE(sounding.empty());
    }
}

TEST_F(M5816Unit, ASlideIsNotContinuedOnAnotherChannel)
{
    setAll(window(0, 2, 0));
    setStep("slide", 0, 1);
    play(0, 1);
    // The second step plays on channel 2, so the slide from channel 1 must not carry over.
    channel = 2;
    play(1, 1);
    stopBlock();
    ASSERT_EQ(noteOns().size(), 2u);
    EXPECT_EQ(noteOns()[1].channel, 2);
    // Each note ends on its own channel.
    int offsOn1 = 0, offsOn2 = 0;
    for (const auto& e : events)
        if (!e.on)
            (e.channel == 1 ? offsOn1 : offsOn2)++;
    EXPECT_EQ(offsOn1, 1);
    EXPECT_EQ(offsOn2, 1);
}

TEST_F(M5816Unit, WindowModulation)
{
    struct Case
    {
        int id;
        float m;
        int sizeParam; // size - 1
        std::vector<int> steps;
    };
    std::vector<int> fifteen;
    for (int s = 0; s < 15; ++s)
        fifteen.push_back(s);
    fifteen.push_back(0);
    // Id 18 modulates size and id 17 start, both scaled by 15 steps: size 16 + trunc(-0.9 * 15) =
    // 3 plays steps 0-2, and start 0 + trunc(0.2 * 15) = 3. A start pushed below 0 plays from step
    // 0.
    const Case cases[] = {
        {18, 0.0f, 15, fifteen},       // any slot on the size caps the window at 15 steps
        {18, -0.9f, 15, {0, 1, 2, 0}}, // 16 + trunc(-13.5)
        {18, -1.0f, 15, {0, 0, 0}},    // down to one step
        {18, -0.1f, 0, {}},            // 1 + trunc(-1.5): a window of 0 plays nothing
        {17, 0.2f, 15, {3, 4, 5, 6}},  // start + trunc(3.0)
        {17, -1.0f, 15, {0, 1, 2}},
    };
    notesNameSteps();
    for (const auto& c : cases)
    {
        // Slot 0 is overwritten each case, so only one modulation is active at a time.
        setMod(0, c.id, c.m);
        set("m5816_size", (float)c.sizeParam);
        events.clear();
        stopBlock();
        // At least three steps are played so the empty case can check that no note sounds.
        play(0, juce::jmax(3, (int)c.steps.size()));
        auto steps = stepsOfNotes();
        // Only the case's listed steps are compared, as a prefix of what played.
        steps.resize(juce::jmin(steps.size(), c.steps.size()));
        EXPECT_EQ(steps, c.steps) << "id " << c.id << " m " << c.m;
        if (c.steps.empty())
        {
            EXPECT_TRUE(noteOns().empty());
        }
    }
}

TEST_F(M5816Unit, AResyncStartsANewPassWalkedToTheClocksPlace)
{
    setAll(window(0, 8, 0));
    play(0, 3);
    set("m5816_resync", 1);
    // After a resync the walk continues from the clock's place: clock step 21 shows step 5 in the
    // 8-step forward window.
    EXPECT_EQ(play(21, 2), (std::vector<int>{5, 6})); // 21 mod 16 = 5
    set("m5816_resync", 1);
    EXPECT_EQ(play(16, 1), (std::vector<int>{0}));
}

TEST_F(M5816Unit, RestartStartsANewPassAndKeepsTheForwardAndBackDirection)
{
    setAll(window(0, 4, 3));
    // With repeated ends step 3 plays twice before the backward pass.
    EXPECT_EQ(play(0, 6), (std::vector<int>{0, 1, 2, 3, 3, 2}));
    set("m5816_restart", 1);
    // Restart begins the backward pass again from step 3 rather than switching to forward.
    EXPECT_EQ(play(6, 5), (std::vector<int>{3, 2, 1, 0, 0})); // the backward pass starts again
}

TEST_F(M5816Unit, StoppingEndsHeldNotesShowsZeroAndResets)
{
    setAll(window(0, 4, 0));
    // A slide on step 1 leaves its note held after two clock steps.
    setStep("slide", 1, 1);
    play(0, 2);
    EXPECT_EQ(unit.getNumHeldNotes(), 1);
    events.clear();
    const auto stoppedAt = sample;
    // stopBlock shows step 0 and ends the held note at the stop sample.
    EXPECT_EQ(stopBlock(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].on);
    EXPECT_EQ(events[0].sample, stoppedAt);
    EXPECT_TRUE(sounding.empty());
    EXPECT_EQ(play(0, 1), (std::vector<int>{0}));
}

TEST_F(M5816Unit, WithTheChainerTheDisplayCopyShowsTheSelectedPatternsWalk)
{
    notesNameSteps();
    setAll(window(4, 3, 0));
    // Pattern 7 is changed only through updateSnapshotStates, leaving pattern 0's window at 4..6
    // forward.
    unit.updateSnapshotStates(7, "m5816_direction", 1);
    for (int s = 0; s < 16; ++s)
        unit.updateSnapshotStates(7, "m5816_pitch_step" + juce::String(s + 1), (float)(s % 12));
    EXPECT_EQ(play(0, 4, 7), (std::vector<int>{4, 5, 6, 4}));
    // The expected pitches 3, 2, 1, 0 follow pattern 7's backward walk from step 15.
    EXPECT_EQ(stepsOfNotes(), (std::vector<int>{15 - 12, 14 - 12, 13 - 12, 12 - 12})); // pattern 7 backward
}

TEST_F(M5816Unit, CorruptRepeatCountsAndDividersAreClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float count, divider;
        int decodedCount, decodedDivider;
    };
    // Counts clamp to 0..7 and dividers to 1..4; NaN decodes to 0 and 1, count 3.9 to 3 and
    // divider 2.5 to 3.
    const Case cases[] = {{100.0f, 1.0e9f, 7, 4}, {-3.0f, -5.0f, 0, 1}, {nan, nan, 0, 1}, {3.9f, 2.5f, 3, 3}};
    for (const auto& c : cases)
    {
        setStep("stepcount", 0, c.count);
        setStep("gateaction", 0, 1);
        set("m5816_repeatdiv", c.divider);
        EXPECT_EQ(unit.getPatternStates(0).stepCount[0].get(), c.decodedCount);
        EXPECT_EQ(unit.getPatternStates(0).repeatDiv.get(), c.decodedDivider);
        // Each clamped setting is also played for ten clock steps before stopping.
        play(0, 10);
        stopBlock();
    }
    // 7 mod 4 = 3 and 6 mod 3 = 0; a divider of 0 acts as 1 and a negative count as 0.
    EXPECT_EQ(QvTarvex_SeqUnit_M5816::countModDivider(7, 4), 3);
    EXPECT_EQ(QvTarvex_SeqUnit_M5816::countModDivider(6, 3), 0);
    EXPECT_EQ(QvTarvex_SeqUnit_M5816::countModDivider(99, 0), 0);  // 7 mod 1
    EXPECT_EQ(QvTarvex_SeqUnit_M5816::countModDivider(-4, 99), 0); // 0 mod 4
}

TEST_F(M5816Unit, DecodingClampsAndIgnoresLocks)
{
    set("m5816_pitch_step1", 40);
    set("m5816_oct_step1", 9);
    set("m5816_velo_step1", -1);
    set("m5816_gateaction_step1", 8);
    set("m5816_direction", 5);
    set("m5816_size", 99);
    set("m5816_gate", 5);
    set("m5816_lock_step1", 1);
    unit.updateSnapshotStates(3, "m5816_lock_step2", 1);
    unit.updateSnapshotStates(12, "m5816_pitch_step2", 3);
    const auto& p = unit.getPatternStates(0);
    // Out-of-range values are expected clamped: pitch 40 to 12, velocity -1 to 0, gate action 8 to
    // 3, direction 5 to 4, size 99 to 16, gate 5 to 0.999999.
    EXPECT_EQ(p.pitch[0].get(), 12);
    EXPECT_EQ(p.oct[0].get(), 24);
    EXPECT_FLOAT_EQ(p.velo[0].get(), 0.0f);
    EXPECT_EQ(p.gateAction[0].get(), 3);
    EXPECT_EQ(p.direction.get(), 4);
    EXPECT_EQ(p.size.get(), 16);
    EXPECT_FLOAT_EQ(p.gate.get(), 0.999999f);
    EXPECT_EQ(unit.getPatternStates(12).pitch[1].get(), 0);
}
