/*
 * Drives QvTarvex_SeqUnit_Acid through UnitTestDriver blocks and checks the note events it emits.
 * Parameters are set by id, and steps are addressed through setStep. The cases cover the step
 * window and its wrap, off steps, accent velocity, quantised note numbers, slides, window
 * modulation, chained patterns, stopping, reset and clamped decoding.
 */
#include "UnitTestDriver.h"
#include "engine/QvTarvex_SeqUnit_Acid.h"

namespace
{
class AcidUnit : public UnitTestDriver<QvTarvex_SeqUnit_Acid>
{
protected:
    // Steps are zero-based here and one-based in the id, so setStep("pitch", 7, 5) sets
    // acid_pitch_step8.
    void setStep(const juce::String& family, int step, float value)
    {
        set("acid_" + family + "_step" + juce::String(step + 1), value);
    }
};
} // namespace

TEST_F(AcidUnit, DefaultStepsPlayNote48WithTheGateInSteps)
{
    // The first note-on is expected at sample 100, the last argument here; the eight further
    // blocks carry the run past the end of the gate.
    block(512, true, 0, 100);
    for (int k = 0; k < 8; ++k)
        block(512);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].on);
    EXPECT_EQ(events[0].note, 48);
    EXPECT_EQ(events[0].velocity, 80); // 0.63
    EXPECT_EQ(events[0].sample, 100);
    EXPECT_FALSE(events[1].on);
    // A step spans 5512.5 samples in this setup, so a gate of 0.5 ends the note about 2756 samples
    // after its start, near sample 2856.
    EXPECT_NEAR((double)events[1].sample, 100.0 + 0.5 * 5512.5, 1.0); // gate 0.5 of a step
    EXPECT_TRUE(sounding.empty());
}

TEST_F(AcidUnit, ASizeOfOnePlaysTheStartInEveryDirection)
{
    set("acid_start", 7);
    set("acid_size", 0);
    // Size 0 leaves a one-step window at step 7, whose pitch 5 plays 48 + 5 = 53 whatever the
    // direction.
    setStep("pitch", 7, 5);
    for (int d = 0; d <= 5; ++d)
    {
        set("acid_direction", (float)d);
        events.clear();
        play(d * 6, 6);
        for (const auto& e : noteOns())
            EXPECT_EQ(e.note, 53) << "direction " << d;
        EXPECT_EQ(noteOns().size(), 6u);
    }
}

TEST_F(AcidUnit, TheWindowWrapsFromStep15ToStep0)
{
    set("acid_start", 15);
    const auto shown = play(0, 17);
    EXPECT_EQ(shown, (std::vector<int>{15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(AcidUnit, OffStepsPlayNothingAndAHeldNoteStillEndsAtItsGate)
{
    // Step 0 sounds before the steps are switched off, so its note is the single note-on and
    // single note-off counted below.
    play(0, 1);
    for (int s = 0; s < 16; ++s)
        setStep("onoff", s, 0);
    const auto shown = play(1, 4);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(noteOns().size(), 1u);
    EXPECT_EQ(countOffs(), 1);
}

TEST_F(AcidUnit, VelocityWithAccent)
{
    struct Case
    {
        float velo, accLevel;
        bool accent;
        int expected;
    };
    // Expected velocities are on a 0..127 scale. 0.63 × 127 ≈ 80 with no accent level, 0 rises to
    // the floor of 1, and 0.5 accented at level 0.5 gives 95, about 0.75 × 127.
    for (const auto& c :
         {Case{0.0f, 0.5f, false, 1}, Case{0.63f, 1.0f, true, 127}, Case{0.63f, 0.0f, true, 80},
          Case{0.5f, 0.5f, true, 95}, Case{1.0f, 0.0f, false, 127}})
    {
        set("acid_velo", c.velo);
        set("acid_acclevel", c.accLevel);
        setStep("acc", 0, c.accent ? 1.0f : 0.0f);
        events.clear();
        play(0, 1);
        ASSERT_EQ(noteOns().size(), 1u);
        EXPECT_EQ(noteOns()[0].velocity, c.expected) << c.velo << " " << c.accLevel << " " << c.accent;
    }
}

TEST_F(AcidUnit, NoteNumberIsQuantisedPitchPlusOctaveAndGlobals)
{
    setStep("pitch", 0, 1);
    setStep("oct", 0, 3); // +12
    scale.setRoot(0);
    scale.setScale(1);           // major: C# goes to C
    unit.setGlobalTransp(14.0f); // +2 after quantising
    unit.setGlobalOct(3.0f);     // +12
    play(0, 1);
    ASSERT_EQ(noteOns().size(), 1u);
    EXPECT_EQ(noteOns()[0].note, 48 + 12 + 2 + 12);
}

TEST_F(AcidUnit, ASlideIntoTheSameNoteKeepsOneNote)
{
    setStep("slide", 0, 1);
    play(0, 2);
    block(512, true, 2);
    ASSERT_EQ(noteOns().size(), 2u); // steps 0 and 1 are one note, step 2 a new one
    EXPECT_EQ(noteOns()[0].sample, 0);
    // Exactly one note-off, the end of step 1's gate, before step 2's note.
    ASSERT_EQ(countOffs(), 1);
    // Step 1 starts at sample 5512, so half of a 5512.5-sample step ends its gate near 8268.
    EXPECT_NEAR((double)events[1].sample, 5512.0 + 0.5 * 5512.5, 1.0);
}

TEST_F(AcidUnit, ASlideGoesOnOnlyOnItsOwnChannel)
{
    setStep("slide", 0, 1);
    play(0, 1);
    channel = 2; // the same note next, but the output channel changed meanwhile
    play(1, 1);
    // Each note-on is ended on its own channel, so nothing is left sounding.
    for (int ch : {1, 2})
    {
        const auto onChannel = [ch](bool on)
        { return [ch, on](const Event& e) { return e.channel == ch && e.on == on; }; };
        EXPECT_EQ(std::count_if(events.begin(), events.end(), onChannel(true)), 1) << "channel " << ch;
        EXPECT_EQ(std::count_if(events.begin(), events.end(), onChannel(false)), 1) << "channel " << ch;
    }
    EXPECT_TRUE(sounding.empty());
}

TEST_F(AcidUnit, ASlideIntoAnotherNoteOverlapsIt)
{
    setStep("slide", 0, 1);
    setStep("pitch", 1, 3);
    play(0, 2);
    ASSERT_GE(events.size(), 4u);
    EXPECT_TRUE(events[0].on && events[0].note == 48);
    EXPECT_TRUE(events[1].on && events[1].note == 51); // the new note starts over the old one
    EXPECT_TRUE(!events[2].on && events[2].note == 48);
    EXPECT_TRUE(!events[3].on && events[3].note == 51);
    // Both end in the block where the new note's gate ends: the old one at its start.
    EXPECT_EQ((events[2].sample - 5512 - 512) % 500, 0);
    EXPECT_LT(events[3].sample - events[2].sample, 500);
    EXPECT_NEAR((double)events[3].sample, 5512.0 + 0.5 * 5512.5, 1.0);
    EXPECT_TRUE(sounding.empty());
}

TEST_F(AcidUnit, WindowModulationShortensOnlyAndDirectionNeedsAFifth)
{
    struct Case
    {
        int id;
        float m;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {11, 0.5f, {0, 1, 2, 3, 4}},  // a positive size modulation leaves the window
        {11, -1.0f, {0, 0, 0, 0, 0}}, // a negative one shortens it down to one step
        {11, -0.5f, {0, 1, 2, 3, 4}}, // 16 - 7 = 9 steps
        {13, 0.19f, {0, 1, 2, 3, 4}}, // trunc(5m) = 0
        {13, 0.2f, {15, 14, 13, 12, 11}}, {10, 0.2f, {3, 4, 5, 6, 7}}, // start + trunc(15m)
    };
    for (const auto& c : cases)
    {
        ids.set(0, c.id);
        for (int i = 0; i < mod.getNumSamples(); ++i)
            mod.setSample(0, i, c.m);
        // The editor shows the unmodulated window only with the chainer on; read the played notes instead.
        for (int s = 0; s < 16; ++s)
            setStep("pitch", s, (float)(s % 13));
        for (int s = 13; s < 16; ++s)
            setStep("oct", s, 4); // steps 13..15 two octaves up
        events.clear();
        play(0, 5);
        std::vector<int> played;
        for (const auto& e : noteOns())
            played.push_back(e.note >= 72 ? e.note - 72 + 13 : e.note - 48);
        EXPECT_EQ(played, c.shown) << "id " << c.id << " m " << c.m;
    }
}

TEST_F(AcidUnit, WithTheChainerThePlayedPatternDiffersFromTheShownWindow)
{
    unit.updateSnapshotStates(3, "acid_start", 4);
    unit.updateSnapshotStates(3, "acid_size", 3); // 4 steps
    unit.updateSnapshotStates(3, "acid_pitch_step5", 7);
    // The returned steps follow pattern 0's window. Pattern 3 (start 4, size value 3) plays steps
    // 4 to 7 and wraps, and acid_pitch_step5 is zero-based step 4, whose pitch 7 gives 48 + 7 =
    // 55.
    const auto shown = play(0, 5, 3);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4})); // the selected pattern's window
    const auto ons = noteOns();
    ASSERT_EQ(ons.size(), 5u);
    EXPECT_EQ(ons[0].note, 55); // pattern 3 plays steps 4, 5, 6, 7, 4
    EXPECT_EQ(ons[4].note, 55);
    EXPECT_EQ(ons[1].note, 48);
}

TEST_F(AcidUnit, StoppingEndsHeldNotesAtOffsetZeroAndShowsTheStart)
{
    set("acid_start", 5);
    setStep("slide", 5, 1);
    // The slide on step 5 leaves one note held after this block, which is the state the stop has
    // to clean up.
    block(512, true, 0, 30);
    EXPECT_EQ(unit.getNumHeldNotes(), 1);
    events.clear();
    // The stop block returns the start step, 5, and puts its only note-off at the block's own
    // start, a multiple of 256.
    EXPECT_EQ(block(256, false, 0, 0, false), 5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].on);
    EXPECT_EQ(events[0].sample % 256, 0);
    EXPECT_EQ(unit.getNumHeldNotes(), 0);
    EXPECT_TRUE(sounding.empty());
}

TEST_F(AcidUnit, ResetAndDropForgetHeldNotesWithoutMidi)
{
    setStep("slide", 0, 1);
    block(512, true, 0);
    events.clear();
    // Both reset and dropHeldNotes empty the held list without sending note-offs, so no later
    // block can end those notes.
    unit.reset();
    EXPECT_EQ(unit.getNumHeldNotes(), 0);
    block(512, true, 1);
    unit.dropHeldNotes();
    EXPECT_EQ(unit.getNumHeldNotes(), 0);
    for (int k = 0; k < 20; ++k)
        block(512);
    EXPECT_EQ(countOffs(), 0); // nothing ends what the unit no longer holds
}

TEST_F(AcidUnit, DecodingClampsOutOfRangeValuesAndIgnoresOtherIds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    set("acid_pitch_step1", 40);
    set("acid_oct_step1", 99);
    set("acid_oct_step2", -5);
    set("acid_direction", 9);
    set("acid_start", nan);
    set("acid_size", 300);
    set("acid_velo", 2);
    set("acid_gate", 0);
    set("acid_acclevel", -1);
    set("acid_lock_step1", 1);
    set("acid_pitch_step17", 5);
    // Writes aimed at pattern 12 or -1 must not land in pattern 0, whose step-2 pitch is checked
    // to stay 0.
    unit.updateSnapshotStates(12, "acid_pitch_step2", 3);
    unit.updateSnapshotStates(-1, "acid_pitch_step2", 3);

    // Clamps seen here: pitch 40 to 12, octave to ±24, direction 9 to 5, a NaN start to 0, size
    // 300 to 16, velocity 2 to 1, gate 0 to 0.01 and accent level -1 to 0.
    const auto& p = unit.getPatternStates(0);
    EXPECT_EQ(p.pitch[0].get(), 12);
    EXPECT_EQ(p.oct[0].get(), 24);
    EXPECT_EQ(p.oct[1].get(), -24);
    EXPECT_EQ(p.direction.get(), 5);
    EXPECT_EQ(p.start.get(), 0);
    EXPECT_EQ(p.size.get(), 16);
    EXPECT_FLOAT_EQ(p.velo.get(), 1.0f);
    EXPECT_FLOAT_EQ(p.gate.get(), 0.01f);
    EXPECT_FLOAT_EQ(p.accLevel.get(), 0.0f);
    EXPECT_EQ(p.pitch[1].get(), 0);

    // Writes go to the selected pattern only.
    unit.setPatternIndex(4);
    set("acid_pitch_step3", 6);
    EXPECT_EQ(unit.getPatternStates(4).pitch[2].get(), 6);
    EXPECT_EQ(unit.getPatternStates(0).pitch[2].get(), 0);
}
