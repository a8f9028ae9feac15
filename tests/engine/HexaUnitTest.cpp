/*
 * Tests the Hexa sequencer unit through a unit driver that sets its parameters, plays it step by
 * step, and records the knob reached at each step and the notes sent. Weight families pick the
 * unit's choices. stepbehave's five options were seen to move forward round knobs 1..6, move
 * backward, stay, jump at random, or return to knob 0. step0behave's seven options pick the knob
 * after knob 0. Other families pick the octave, the velocity and the gate. Tests that loop over
 * cases call stopBlock between them so that every walk starts again from knob 0.
 */
#include "UnitTestDriver.h"
#include "engine/QvTarvex_SeqUnit_Hexa.h"

namespace
{
class HexaUnit : public UnitTestDriver<QvTarvex_SeqUnit_Hexa>
{
protected:
    /** Sets a family of weights, given as 0..100. */
    void setWeights(const juce::String& family, std::vector<int> weights)
    {
        // Weights are given in percent and set as 0..1. The ids count from 1, so the weight of
        // option i is set through "hexa_<family>" followed by i + 1.
        for (size_t i = 0; i < weights.size(); ++i)
            set("hexa_" + family + juce::String((int)i + 1), (float)weights[i] / 100.0f);
    }
    /** Knob k plays note 48 + k. */
    void notesNameKnobs()
    {
        // Pitch k on knob k makes the played note show which knob sounded.
        for (int k = 0; k < 7; ++k)
            set("hexa_pitch_step" + juce::String(k), (float)k);
    }
    std::vector<int> draws(int type, int count)
    {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i)
        {
            int out = -99;
            // Starts from -99 so a draw that fails to write its result shows up. Type 0 draws from
            // stepbehave and type 1 from step0behave.
            unit.weightRandomNumber(out, type, 0);
            seen.push_back(out);
        }
        return seen;
    }
};
} // namespace

TEST_F(HexaUnit, DegenerateWeightsPinTheWalk)
{
    struct Case
    {
        const char* name;
        std::vector<int> stepBehave, step0Behave;
        std::vector<int> knobs;
    };
    const Case cases[] = {
        {"forward round the ring", {100, 0, 0, 0, 0}, {0, 100, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 1, 2}},
        {"backward round the ring", {0, 100, 0, 0, 0}, {0, 0, 0, 0, 0, 100, 0}, {0, 5, 4, 3, 2, 1, 6, 5}},
        {"stay", {0, 0, 100, 0, 0}, {0, 0, 0, 100, 0, 0, 0}, {0, 3, 3, 3}},
        {"back to knob 0", {0, 0, 0, 0, 100}, {0, 0, 0, 0, 0, 0, 100}, {0, 6, 0, 6, 0}},
        {"knob 0 stays", {100, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        setWeights("stepbehave", c.stepBehave);
        setWeights("step0behave", c.step0Behave);
        EXPECT_EQ(play(0, (int)c.knobs.size()), c.knobs) << c.name;
        stopBlock();
    }
}

TEST_F(HexaUnit, RandomKnobDrawsTheWholeRing)
{
    setWeights("stepbehave", {0, 0, 0, 100, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    // Over 200 steps the random option must reach each of knobs 1..6, and none of them revisits
    // knob 0.
    const auto knobs = play(0, 200);
    EXPECT_EQ(knobs[0], 0);
    std::set<int> seen(knobs.begin() + 1, knobs.end());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(HexaUnit, WeightDrawsNeverGiveAnIndexOfWeightZeroOrOutsideTheSet)
{
    setWeights("stepbehave", {0, 30, 0, 70, 0});
    for (int v : draws(0, 300))
        EXPECT_TRUE(v == 1 || v == 3) << v;

    // No weight above 0: every option equally possible.
    setWeights("stepbehave", {0, 0, 0, 0, 0});
    const auto all = draws(0, 300);
    // With all five weights at 0, 300 draws must produce every option 0..4.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3, 4}));

    // Corrupt weights decode into 0..100, so the sum stays defined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    set("hexa_step0behave1", nan);
    set("hexa_step0behave2", 1.0e30f);
    set("hexa_step0behave3", -5.0f);
    set("hexa_step0behave4", std::numeric_limits<float>::infinity());
    for (int k = 5; k <= 7; ++k)
        set("hexa_step0behave" + juce::String(k), 0.0f);
    // The weight of 1e30 is read back as 100.
    EXPECT_EQ(unit.getPatternStates(0).step0Behave[1].get(), 100);
    // Of the corrupt weights, only the two large ones can be drawn. NaN and -5 act as weight 0.
    for (int v : draws(1, 200))
        EXPECT_TRUE(v == 1 || v == 3) << v;

    for (int type : {-1, 3, 99})
        EXPECT_EQ(draws(type, 1)[0], 0) << type;
}

TEST_F(HexaUnit, OctaveWeightsPickTheOctave)
{
    struct Case
    {
        std::vector<int> weights;
        int note;
    };
    // Each option moves the note by an octave from option 2: option 0 gives 24, option 1 gives 36,
    // option 2 gives 48 and option 4 gives 72.
    for (const auto& c : {Case{{0, 0, 100, 0, 0}, 48}, Case{{100, 0, 0, 0, 0}, 24},
                          Case{{0, 0, 0, 0, 100}, 72}, Case{{0, 100, 0, 0, 0}, 36}})
    {
        setWeights("knobrange", c.weights);
        events.clear();
        play(0, 3);
        EXPECT_EQ(notesPlayed(), (std::vector<int>(3, c.note)));
        stopBlock();
    }
}

TEST_F(HexaUnit, ProbabilityZeroSilencesButTheKnobStillMoves)
{
    notesNameKnobs();
    setWeights("stepbehave", {100, 0, 0, 0, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    set("hexa_prob1", 0.0f);
    // With probability 0 the walk still runs 0, 1, 2, 3, but no note event is sent.
    EXPECT_EQ(play(0, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(events.empty());
    set("hexa_prob1", 1.0f);
    play(4, 3);
    // The walk goes on at knobs 4, 5, 6, which play 52, 53, 54.
    EXPECT_EQ(notesPlayed(), (std::vector<int>{52, 53, 54}));
}

TEST_F(HexaUnit, VelocityAndGateAreDrawnBetweenTheirEnds)
{
    set("hexa_velorange1", 0.5f);
    set("hexa_velorange2", 0.5f);
    set("hexa_gaterange1", 0.8f);
    set("hexa_gaterange2", 0.2f); // reversed ends draw as if in order
    // A velocity range of 0.5 at both ends gives velocity 64 on every note.
    play(0, 50);
    for (const auto& e : noteOns())
        EXPECT_EQ(e.velocity, 64);
    juce::int64 lastOn = 0;
    double shortest = 2.0, longest = 0.0;
    for (const auto& e : events)
    {
        if (e.on)
            lastOn = e.sample;
        else
        {
            // Each gate length is the time from the last note-on to the note-off, as a fraction of
            // a 5512.5-sample step.
            const double length = (double)(e.sample - lastOn) / 5512.5;
            shortest = juce::jmin(shortest, length);
            longest = juce::jmax(longest, length);
        }
    }
    EXPECT_GE(shortest, 0.2 - 0.001);
    EXPECT_LE(longest, 0.8 + 0.001);
    // Over 50 notes the lengths must spread below 0.4 and above 0.6, showing each gate is drawn,
    // not fixed.
    EXPECT_LT(shortest, 0.4); // drawn, not fixed
    EXPECT_GT(longest, 0.6);
}

TEST_F(HexaUnit, AGateAboveTheCeilingIsCutAndGateModulationDoesNothing)
{
    set("hexa_gaterange1", 1.0f);
    set("hexa_gaterange2", 1.0f);
    setMod(0, 3, -1.0f);
    play(0, 2);
    ASSERT_GE(events.size(), 2u);
    EXPECT_FALSE(events[1].on);
    // A full gate ends at 0.995 of a step, about 5485 samples, so the note is off before the next
    // step starts. The modulation set above does not move it.
    EXPECT_NEAR((double)events[1].sample, 0.995 * 5512.5, 1.0);
}

TEST_F(HexaUnit, PitchAndVelocityModulationApply)
{
    set("hexa_velorange1", 0.5f);
    set("hexa_velorange2", 0.5f);
    setMod(0, 1, 0.25f);
    setMod(1, 2, 0.25f);
    setMod(2, 16, 1.0f); // an engine-parameter target means nothing here
    play(0, 1);
    ASSERT_EQ(noteOns().size(), 1u);
    // Modulation of 0.25 on target 1 raises the note from 48 to 51. Modulation of 0.25 on target 2
    // raises the velocity from 64 to 95.
    EXPECT_EQ(noteOns()[0].note, 51);
    EXPECT_EQ(noteOns()[0].velocity, 95);
}

TEST_F(HexaUnit, AResyncWalksFromKnob0ToTheClocksPlace)
{
    setWeights("stepbehave", {100, 0, 0, 0, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    unit.requestResync();                             // as the engine does at the first step after a start
    // A resync before the first step walks knob 0 for as many steps as the clock count modulo 16.
    EXPECT_EQ(play(19, 2), (std::vector<int>{3, 4})); // 19 mod 16 = 3 steps walked: 0, 1, 2
    stopBlock();
    unit.requestResync();
    EXPECT_EQ(play(32, 2), (std::vector<int>{0, 1})); // a start on a count divisible by 16 plays knob 0
}

TEST_F(HexaUnit, ChangingThePlayingPatternStartsFromKnob0)
{
    setWeights("stepbehave", {100, 0, 0, 0, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    play(0, 3);
    // A pattern change while playing makes the next step play knob 0.
    unit.setPatternIndex(2);
    EXPECT_EQ(play(3, 1), (std::vector<int>{0}));
}

TEST_F(HexaUnit, WithTheChainerTheSelectedPatternWalksForTheDisplay)
{
    notesNameKnobs();
    setWeights("stepbehave", {100, 0, 0, 0, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    for (int k = 0; k < 7; ++k)
        unit.updateSnapshotStates(4, "hexa_pitch_step" + juce::String(k), (float)k);
    // Pattern 4 is given pitch k on knob k and stepbehave option 3 alone. Its step0behave goes to
    // knob 5, so it plays 48 and then stays on 53.
    unit.updateSnapshotStates(4, "hexa_stepbehave3", 1.0f); // pattern 4 stays where it is
    for (int n = 1; n <= 7; ++n)
        unit.updateSnapshotStates(4, "hexa_step0behave" + juce::String(n), n == 6 ? 1.0f : 0.0f);
    for (int n : {1, 2, 4, 5})
        unit.updateSnapshotStates(4, "hexa_stepbehave" + juce::String(n), 0.0f);
    // The third argument plays pattern 4. The selected pattern's forward walk still moves the
    // returned knobs 0..3, while the notes come from pattern 4.
    EXPECT_EQ(play(0, 4, 4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(notesPlayed(), (std::vector<int>{48, 53, 53, 53}));
}

TEST_F(HexaUnit, StoppingEndsHeldNotesAndStartsEveryWalkAgain)
{
    setWeights("stepbehave", {100, 0, 0, 0, 0});
    setWeights("step0behave", {0, 100, 0, 0, 0, 0, 0});
    set("hexa_gaterange1", 0.9f);
    set("hexa_gaterange2", 0.9f);
    play(0, 3);
    block(512, true, 3, 100);
    events.clear();
    const auto stoppedAt = sample;
    // stopBlock returns 0, sends a single note-off on the stop's sample, and leaves nothing
    // sounding.
    EXPECT_EQ(stopBlock(), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].on);
    EXPECT_EQ(events[0].sample, stoppedAt);
    EXPECT_TRUE(sounding.empty());
    // After the stop the walk starts again from knob 0.
    EXPECT_EQ(play(0, 2), (std::vector<int>{0, 1}));
}
