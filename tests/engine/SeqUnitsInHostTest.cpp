/*
 * Plays Dark, M5816, Step16 and Hexa through the whole processor and a headless host, setting
 * parameters by their plain values and reading back note events. playSteps runs just far enough to
 * include the onset of the last requested step. Every event offset is checked to lie within its
 * block, and expectOnTheClock checks that each note-on falls on its 1/16 step. The last case
 * switches sequencer type in mid-play.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

namespace
{
/** The four pass-walking and random units played through the processor as a host plays it: 44100 Hz,
    120 bpm, "1/16" (a step every 5512.5 samples), blocks of an odd size so steps fall inside blocks. */
class SeqUnitsInHost : public TempHomeTest
{
protected:
    // 333 does not divide 5512.5, so step onsets fall at varied positions inside blocks.
    static constexpr int blockSize = 333;

    void set(const juce::String& id, float value)
    {
        auto* p = processor.getValueTreeState()->getParameter(id);
        ASSERT_NE(p, nullptr) << id;
        // The plain value goes through the parameter's own range, so tests can pass step numbers
        // and menu indices directly.
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }

    /** Plays numSteps steps from quarter-note position 0 and returns the note-ons. */
    std::vector<QvHeadlessHost::OutputEvent> playSteps(int numSteps)
    {
        host.setTempo(120.0);
        host.setPlaying(true);
        // Half a step short of numSteps. With 16 steps that is 15.5 times 5512.5, or 85443
        // samples, which takes in onset 15 but stops before onset 16.
        host.runSamples((juce::int64)((numSteps - 0.5) * 5512.5), blockSize);
        std::vector<QvHeadlessHost::OutputEvent> ons;
        for (const auto& e : host.getNoteEvents())
        {
            EXPECT_GE(e.offset, 0);
            EXPECT_LT(e.offset, blockSize);
            if (e.message.isNoteOn())
                ons.push_back(e);
        }
        return ons;
    }

    static std::vector<int> notes(const std::vector<QvHeadlessHost::OutputEvent>& ons)
    {
        std::vector<int> n;
        for (const auto& e : ons)
            n.push_back(e.message.getNoteNumber());
        return n;
    }

    /** Each note-on starts its clock step, k * 5512.5 samples from the start. */
    static void expectOnTheClock(const std::vector<QvHeadlessHost::OutputEvent>& ons,
                                 const std::vector<int>& clockSteps)
    {
        ASSERT_EQ(ons.size(), clockSteps.size());
        for (size_t i = 0; i < ons.size(); ++i)
            EXPECT_NEAR((double)ons[i].sample, clockSteps[i] * 5512.5, 1.0) << "note " << i;
    }

    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor, 44100.0, blockSize};
};
} // namespace

TEST_F(SeqUnitsInHost, DarkPlaysItsHalvesInTheirDirections)
{
    set("seqtype", 1);
    set("dark_knobrange", 4);
    for (int s = 0; s < 16; ++s)
        set("dark_pitch_step" + juce::String(s + 1), (float)s);
    set("dark_direction1", 1);
    set("dark_button1_step10", 1); // Off
    // The first half runs backward from 55 down to 48 and the second forward from 56. Step 10 is
    // off, so clock step 9 has no note.
    const auto ons = playSteps(16);
    EXPECT_EQ(notes(ons), (std::vector<int>{55, 54, 53, 52, 51, 50, 49, 48, 56, 58, 59, 60, 61, 62, 63}));
    expectOnTheClock(ons, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15});
}

TEST_F(SeqUnitsInHost, M5816PlaysRepeatsAndSkips)
{
    set("seqtype", 2);
    for (int s = 0; s < 4; ++s)
        set("m5816_pitch_step" + juce::String(s + 1), (float)s);
    set("m5816_size", 3);
    set("m5816_stepcount_step2", 2);  // x3
    set("m5816_gateaction_step2", 1); // retriggered
    set("m5816_skip_step3", 1);
    // The size value 3 gives steps 0 to 3. Step 2's three retriggered plays each take a clock
    // step, while the skipped step 3 takes none, so the notes are 48, 49, 49, 49, 51 repeating.
    const auto ons = playSteps(10);
    EXPECT_EQ(notes(ons), (std::vector<int>{48, 49, 49, 49, 51, 48, 49, 49, 49, 51}));
    expectOnTheClock(ons, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

TEST_F(SeqUnitsInHost, Step16PlaysAPingPongAtItsReverseStep)
{
    set("seqtype", 3);
    for (int s = 0; s < 8; ++s)
        set("step16_pitch_step" + juce::String(s + 1), (float)s);
    set("step16_action_step4", 6);
    set("step16_action_step2", 4); // mute
    // The reverse at step 4 turns the run back. Muted step 2 keeps its clock steps 1, 5 and 7
    // silent, so notes sound only at clocks 0, 2, 3, 4, 6 and 8.
    const auto ons = playSteps(9);
    EXPECT_EQ(notes(ons), (std::vector<int>{48, 50, 51, 50, 48, 50}));
    expectOnTheClock(ons, {0, 2, 3, 4, 6, 8});
}

TEST_F(SeqUnitsInHost, HexaWalksByItsWeights)
{
    set("seqtype", 4);
    for (int k = 0; k < 7; ++k)
        set("hexa_pitch_step" + juce::String(k), (float)k);
    for (int n = 1; n <= 5; ++n)
        set("hexa_stepbehave" + juce::String(n), n == 2 ? 1.0f : 0.0f); // backward only
    for (int n = 1; n <= 7; ++n)
        set("hexa_step0behave" + juce::String(n), n == 3 ? 1.0f : 0.0f); // knob 0 to knob 2
    // Knob k plays 48 plus k. Knob 0 goes to knob 2 and every other move is backward, so the
    // expected order is knobs 0, 2, 1, 6, 5, 4.
    const auto ons = playSteps(6);
    EXPECT_EQ(notes(ons), (std::vector<int>{48, 50, 49, 54, 53, 52}));
    expectOnTheClock(ons, {0, 1, 2, 3, 4, 5});
}

TEST_F(SeqUnitsInHost, ChangingTheSequencerTypeEndsTheOldNotesAndResyncsTheNewUnit)
{
    set("seqtype", 1);
    set("dark_gate", 0.99f);
    host.setTempo(120.0);
    host.setPlaying(true);
    // Stops halfway through Dark's third step; a gate of 0.99 keeps that note sounding when the
    // type changes.
    host.runSamples((juce::int64)(2.5 * 5512.5), blockSize); // Dark's third note sounds
    host.clearOutput();
    set("seqtype", 3);
    for (int s = 0; s < 16; ++s)
        set("step16_pitch_step" + juce::String(s + 1), (float)(s % 12));
    host.runSamples((juce::int64)(5512.5), blockSize);
    const auto events = host.getNoteEvents();
    ASSERT_GE(events.size(), 2u);
    // The switch must first end the old unit's note before the new unit plays.
    EXPECT_TRUE(events[0].message.isNoteOff()); // Dark's last note
    // Step16 joins the clock's cycle at step 3, where the clock stands.
    EXPECT_TRUE(events[1].message.isNoteOn());
    EXPECT_EQ(events[1].message.getNoteNumber(), 48 + 3);
}
