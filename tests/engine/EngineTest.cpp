/*
 * Tests the plug-in processor as a host would play it, through a headless host at 44100 Hz that
 * records every MIDI event the processor sends, with its sample, block and offset in the block.
 * The fixture owns one processor and a host built on it. Its helpers set parameters by plain
 * value, filter the recorded note events, and read the step the engine publishes. The tests check
 * note timing against the clock's step boundaries, and what stops, mutes, trigger input, unit
 * switches, the chainer and oversized blocks do to notes. Tests that try several settings build a
 * fresh processor and host for each one, so no state carries over between cases.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "engine/QvClockRates.h"
#include "engine/QvNoteLengths.h"
#include "host/QvHeadlessHost.h"

namespace
{
using Event = QvHeadlessHost::OutputEvent;

/** The processor played by the headless host at 44100 Hz in blocks of 512, as a host plays the plug-in. */
class EngineTest : public TempHomeTest
{
protected:
    void set(const juce::String& id, float value)
    {
        // A missing id fails the test here instead of crashing on the null pointer below.
        auto* p = processor.getValueTreeState()->getParameter(id);
        ASSERT_NE(p, nullptr) << id;
        // The value is given in the parameter's own range and converted to 0..1 first, so a call
        // such as set("seqtype", 3) picks the fourth choice.
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }

    std::vector<Event> noteOns() const { return filter(true); }
    std::vector<Event> noteOffs() const { return filter(false); }
    // Shared by noteOns and noteOffs: every recorded note event that is not a note-on counts as a
    // note-off.
    std::vector<Event> filter(bool on) const
    {
        std::vector<Event> out;
        for (const auto& e : host.getNoteEvents())
            if (e.message.isNoteOn() == on)
                out.push_back(e);
        return out;
    }
    // Blocks are counted from the first block the host ran, so block 5 with blocks of 512 covers
    // samples 2560..3071.
    std::vector<Event> notesOfBlock(int block) const
    {
        std::vector<Event> out;
        for (const auto& e : host.getNoteEvents())
            if (e.block == block)
                out.push_back(e);
        return out;
    }

    // Seconds are turned into samples at 44100 Hz and truncated: play(2.0) runs 88200 samples,
    // which is 172 blocks of 512 and a last block of 136.
    void play(double seconds) { host.runSamples((juce::int64)(seconds * 44100.0), 512); }

    int shownStep()
    {
        // Publishing first makes the master clock source show the engine's current step. After a
        // transport stop it reads -1.
        processor.getEngine().publishLiveValues();
        return (int)processor.getMasterClockSource().getValue();
    }

    /** Every note-off ends a note that is sounding: none is sent twice, none for a note never started. */
    void expectBalancedNotes(const std::vector<Event>& events) const
    {
        std::map<int, int> open;
        for (const auto& e : events)
        {
            // Channel times 128 plus the note number, so the same note on two channels is counted
            // apart. A note started twice needs two note-offs before it is closed.
            const int key = e.message.getChannel() * 128 + e.message.getNoteNumber();
            if (e.message.isNoteOn())
                ++open[key];
            else
                EXPECT_GT(open[key]--, 0) << "note-off without a note at sample " << e.sample;
        }
    }

    // Members are built in the order they are declared, so the processor exists before the host
    // that refers to it is constructed.
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor};
};

/** A sixteenth at bpm, at 44100 Hz. */
double sixteenthSamples(double bpm)
{
    // At 120 bpm this gives 5512.5 samples and at 141 bpm about 4691.49, so neither tempo puts
    // step boundaries on whole samples.
    return 60.0 / bpm / 4.0 * 44100.0;
}

/** First sample at or after step k's boundary, counted from the transport start. */
juce::int64 boundarySample(int k, double len)
{
    // Example with len 5512.5: k = 1 gives ceil(5512.5) - 1 = 5512, and k = 2 gives 11025 - 1 =
    // 11024. The 1e-9 stops a product that lands a hair above a whole number from moving one
    // sample later.
    return k == 0 ? 0 : (juce::int64)std::ceil(k * len - 1e-9) - 1;
}
} // namespace

TEST_F(EngineTest, DefaultAcidPatternPlaysOnChannelOneAtTheClocksOffsets)
{
    for (double bpm : {120.0, 141.0})
    {
        SCOPED_TRACE(bpm);
        QvtarvexAudioProcessor p;
        QvHeadlessHost h(p);
        h.setTempo(bpm);
        h.setPlaying(true);
        const double len = sixteenthSamples(bpm);
        // At 120 bpm, 5512.5 * 34 - 2 = 187423 samples stop just short of step 34's boundary at
        // 187424, so exactly 34 steps play.
        h.runSamples((juce::int64)(len * 34) - 2, 512); // steps 0..33

        std::vector<Event> ons, offs;
        for (const auto& e : h.getNoteEvents())
            (e.message.isNoteOn() ? ons : offs).push_back(e);
        ASSERT_EQ(ons.size(), 34u);
        // The last note's gate can still be open when the run ends, so one note-off may be
        // missing.
        ASSERT_GE(offs.size(), 33u);
        for (size_t k = 0; k < ons.size(); ++k)
        {
            EXPECT_EQ(ons[k].message.getChannel(), 1);
            EXPECT_EQ(ons[k].message.getNoteNumber(), 48);
            EXPECT_EQ(ons[k].message.getVelocity(), 80);
            // The tolerance of one sample allows for a boundary that falls between two samples.
            EXPECT_NEAR((double)ons[k].sample, (double)boundarySample((int)k, len), 1.0) << "step " << k;
            if (k < offs.size())
            {
                EXPECT_EQ(offs[k].message.getNoteNumber(), 48);
                // Pairs the k-th note-off with the k-th note-on, which works because the default
                // gate of half a step closes each note before the next one starts.
                EXPECT_NEAR((double)(offs[k].sample - ons[k].sample), 0.5 * len, 1.0) << "gate of step " << k;
            }
        }
    }
}

TEST_F(EngineTest, SwingDelaysOddStepsOfThePattern)
{
    set("global_swing", 0.5f);
    // No tempo is set, so the host plays at the 120 bpm behind the 5512.5 used below.
    host.setPlaying(true);
    play(2.0);
    const auto ons = noteOns();
    ASSERT_GE(ons.size(), 15u);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(ons[(size_t)k].sample - boundarySample(k, 5512.5), k % 2 ? 2756 : 0) << "step " << k;
}

TEST_F(EngineTest, EveryClockRatePlaysEachStepAtItsBoundary)
{
    for (int index = 0; index < QvClockRates::count; ++index)
    {
        SCOPED_TRACE(QvClockRates::get(index).name);
        QvtarvexAudioProcessor p;
        auto* clock = p.getValueTreeState()->getParameter("global_clock");
        clock->setValueNotifyingHost(clock->convertTo0to1((float)index));
        QvHeadlessHost h(p);
        h.setPlaying(true);
        // A step is one note of the rate's length; the rates longer than a half note play fewer steps.
        const double len = 44100.0 / QvNoteLengths::get(QvClockRates::notes[index]).perSecond(120.0f);
        // A step longer than 44100 samples (one second, a half note at 120 bpm) makes 17 steps too
        // long a run, so those rates check only 5 steps.
        const int steps = len > 44100.0 ? 5 : 17;
        // Running floor((steps - 1) * len) + 1 samples reaches the boundary of step steps - 1 but
        // not the one after it, so exactly `steps` note-ons are expected.
        h.runSamples((juce::int64)(len * (steps - 1)) + 1, 512);

        int k = 0;
        for (const auto& e : h.getNoteEvents())
            if (e.message.isNoteOn())
            {
                EXPECT_NEAR((double)e.sample, (double)boundarySample(k, len), 1.0) << "step " << k;
                ++k;
            }
        EXPECT_EQ(k, steps);
    }
}

TEST_F(EngineTest, ABlockSpanningSeveralStepsPlaysOnlyTheLast)
{
    set("global_clock", 0); // "1/32T": 1837.5 samples a step
    // With 1837.5 samples a step, each 8192-sample block spans four or five step boundaries, yet
    // only one note-on may come out of it.
    host.setPlaying(true);
    for (int b = 0; b < 6; ++b)
        host.runBlock(8192);
    for (int b = 0; b < 6; ++b)
    {
        std::vector<Event> ons;
        for (const auto& e : notesOfBlock(b))
            if (e.message.isNoteOn())
                ons.push_back(e);
        ASSERT_EQ(ons.size(), 1u) << "block " << b;
        int last = 0;
        // Finds the last boundary inside block b. For b = 0 the boundaries are 1837, 3674, 5512,
        // 7349 and 9187, so step 4 at 7349 is the one played.
        while (boundarySample(last + 1, 1837.5) < (b + 1) * 8192)
            ++last;
        EXPECT_NEAR((double)ons[0].sample, (double)boundarySample(last, 1837.5), 1.0) << "block " << b;
    }
}

TEST_F(EngineTest, AJumpBackOfTheHostRestartsTheCycleCount)
{
    set("acid_size", 2); // a window of 3, which does not divide 16
    set("acid_pitch_step2", 1);
    set("acid_pitch_step3", 2);
    host.setPlaying(true);
    // 110250 samples are 20 steps of 5512.5. The run stops 2 samples before step 20's boundary, so
    // steps 0..19 play.
    host.runSamples(110250 - 2, 512); // steps 0..19
    const auto before = noteOns();
    ASSERT_EQ(before.size(), 20u);
    for (size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(before[k].message.getNoteNumber(), 48 + (int)k % 3)
            << "step " << k; // the count runs across cycles

    host.clearOutput();
    // Jumping the host back to 0 must start the count at the window's first step again, so the
    // next three notes are 48, 49 and 50.
    host.setPosition(0.0);
    play(0.4);
    const auto after = noteOns();
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0].message.getNoteNumber(), 48);
    EXPECT_EQ(after[1].message.getNoteNumber(), 49);
    EXPECT_EQ(after[2].message.getNoteNumber(), 50);
}

TEST_F(EngineTest, StopEndsSoundingNotesThenSendsAllNotesOffOnce)
{
    host.setPlaying(true);
    // Blocks 0 and 1 run while playing. The note of step 0 is still sounding, since its gate ends
    // at 2756.
    host.runBlocks(2, 512); // the first note sounds
    EXPECT_EQ(shownStep(), 0);
    host.setPlaying(false);

    host.runBlock(512);
    // On the first stopped block the sounding note ends at once, at offset 0.
    auto first = notesOfBlock(2);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].message.isNoteOff());
    EXPECT_EQ(first[0].message.getNoteNumber(), 48);
    EXPECT_EQ(first[0].offset, 0);
    EXPECT_EQ(shownStep(), -1);

    host.runBlock(512);
    const auto second = notesOfBlock(3);
    // On the second stopped block a note-off goes out for every one of the 128 keys, in key order.
    ASSERT_EQ(second.size(), 128u);
    for (int n = 0; n < 128; ++n)
    {
        EXPECT_TRUE(second[(size_t)n].message.isNoteOff());
        EXPECT_EQ(second[(size_t)n].message.getNoteNumber(), n);
        EXPECT_EQ(second[(size_t)n].message.getChannel(), 1);
        EXPECT_EQ(second[(size_t)n].offset, 0);
    }

    // Blocks 4 to 6 must stay silent: the all-notes-off goes out only once per stop.
    host.runBlocks(3, 512);
    EXPECT_TRUE(notesOfBlock(4).empty());
    EXPECT_TRUE(notesOfBlock(6).empty());

    // The next start plays from step 0 again.
    host.clearOutput();
    host.setPosition(0.0);
    host.setPlaying(true);
    host.runBlock(512);
    ASSERT_EQ(noteOns().size(), 1u);
    EXPECT_EQ(noteOns()[0].offset, 0);
}

TEST_F(EngineTest, PreRollDoesNotRunAndKeepsTheTriggerStarted)
{
    // The host starts before position 0. The engine must send nothing until the position reaches
    // 0.
    host.setPosition(-0.5);
    host.setPlaying(true);
    while (host.getPosition() < 0.0)
        host.runBlock(512);
    EXPECT_TRUE(host.getNoteEvents().empty());
    const auto firstRunning = host.getSamplePosition();
    host.runBlock(512);
    ASSERT_EQ(noteOns().size(), 1u);
    // The first running block plays step 0 on its own first sample.
    EXPECT_EQ(noteOns()[0].sample, firstRunning);

    // A trigger start survives blocks at a negative position, which a stop would end.
    set("miditrig_onoff", 1);
    set("miditrig_mode", 0);
    // In toggle mode (mode 0) this note-on starts the trigger 10 samples into the next block.
    host.addInput(host.getSamplePosition() + 10, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    play(0.5);
    // Three blocks at a negative position would stop the sequence if they counted as a transport
    // stop. The later check for at least three note-ons shows the trigger is still started.
    host.setPosition(-0.2);
    host.runBlocks(3, 512);
    host.setPosition(8.0);
    host.clearOutput();
    play(0.5);
    EXPECT_GE(noteOns().size(), 3u);
}

TEST_F(EngineTest, MuteKeepsNoteOffsAndSendsNoNoteOn)
{
    set("acid_pitch_step2", 5);
    for (int s = 3; s <= 16; ++s)
        set("acid_pitch_step" + juce::String(s), 7);
    host.setPlaying(true);
    // Blocks 0..4 cover samples 0..2559, so the mute set next takes effect before the gate end at
    // 2756.
    host.runBlocks(5, 512); // the note of step 0 sounds; its gate ends at sample 2756, in block 5
    set("midi_mute", 1);
    play(1.0);

    bool ended48 = false;
    for (const auto& e : host.getNoteEvents())
    {
        if (e.block >= 5)
        {
            EXPECT_FALSE(e.message.isNoteOn()) << "block " << e.block;
        }
        if (e.message.isNoteOff() && e.message.getNoteNumber() == 48)
            ended48 = true;
    }
    EXPECT_TRUE(ended48);
    ASSERT_EQ(noteOffs().size() >= 1, true);
    // The first note-off is the gate end of step 0 at 2756, even though the mute was already on in
    // that block.
    EXPECT_EQ(noteOffs()[0].sample, 2756);
    EXPECT_EQ(processor.getEngine().getNumSoundingNotes(), 0);
}

TEST_F(EngineTest, MutedBlocksEndOnlyTheNotesThatWereSounding)
{
    // Default Acid pattern at 120 bpm in blocks of 512: note 48 at each step (0, 5512, 11025, ..), its gate
    // ending 2756 samples later. Block 5 holds the first gate end, block 10 the second note-on, block 16
    // its gate end.
    enum Action
    {
        muteOn,
        muteOff,
        stop,
        toStep16,
        // Sets a slide on step 1 and pitch 53 on step 2. Both notes then sound at once, checking
        // that a mute ends more than one note.
        slideIntoFifth // step 1 slides into a note 53 on step 2, so both sound from 5512 to 8268
    };
    struct At
    {
        int block;
        Action action;
    };
    struct Case
    {
        const char* name;
        std::vector<At> script;
        int blocks;
        // Only events from the first muted block on are listed. For example, a mute at block 2
        // ends note 48, which sounded from sample 0, at 1024, the first sample of that block.
        const char* fromFirstMutedBlock; // note events: "on|off key@sample"
    };
    // Each case lists actions taken before the given block runs, then how many blocks of 512 to
    // run. A stop at block 30 ends the run cleanly, so the balance checks below see every note
    // ended.
    const std::vector<Case> cases{
        {"before the first note", {{0, muteOn}, {30, stop}}, 33, ""},
        {"while a note sounds: it ends at once, its gate end and the stop send nothing",
         {{2, muteOn}, {30, stop}},
         33,
         "off 48@1024"},
        {"in the block of a gate end: the unit's note-off keeps its offset",
         {{5, muteOn}, {30, stop}},
         33,
         "off 48@2756"},
        {"between notes", {{6, muteOn}, {30, stop}}, 33, ""},
        {"in the block a note starts: it never sounded", {{10, muteOn}, {30, stop}}, 33, ""},
        {"with two notes under a slide",
         {{0, slideIntoFifth}, {12, muteOn}, {30, stop}},
         33,
         "off 48@6144 off 53@6144"},
        {"on the first stopped block: no all-notes-off", {{12, stop}, {12, muteOn}}, 16, "off 48@6144"},
        {"on the second stopped block: no all-notes-off", {{12, stop}, {13, muteOn}}, 16, ""},
        {"then an engine switch", {{12, muteOn}, {14, toStep16}, {30, stop}}, 33, "off 48@6144"},
        {"at the step an engine switch ends the old note",
         {{12, toStep16}, {21, muteOn}, {30, stop}},
         33,
         "off 48@10752"},
        {"and off again: the unit does not end the note the mute ended",
         {{2, muteOn}, {3, muteOff}},
         20,
         "off 48@1024 on 48@5512 off 48@8268"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QvtarvexAudioProcessor p;
        QvHeadlessHost h(p);
        const auto setParam = [&p](const char* id, float value)
        {
            auto* param = p.getValueTreeState()->getParameter(id);
            param->setValueNotifyingHost(param->convertTo0to1(value));
        };
        h.setPlaying(true);
        int firstMuted = -1;
        for (int block = 0; block < c.blocks; ++block)
        {
            // Actions for the same block run in script order, so {12, stop} before {12, muteOn}
            // stops first and mutes on the same block.
            for (const auto& at : c.script)
                if (at.block == block)
                    switch (at.action)
                    {
                        case muteOn:
                            setParam("midi_mute", 1);
                            // Records only the first mute. A case with no mute keeps -1 and so
                            // lists every event.
                            firstMuted = firstMuted < 0 ? block : firstMuted;
                            break;
                        case muteOff:
                            setParam("midi_mute", 0);
                            break;
                        case stop:
                            h.setPlaying(false);
                            break;
                        case toStep16:
                            setParam("seqtype", 3);
                            break;
                        case slideIntoFifth:
                            setParam("acid_slide_step1", 1);
                            setParam("acid_pitch_step2", 5);
                            break;
                    }
            h.runBlock(512);
        }

        juce::StringArray got;
        std::map<int, int> open;
        int strayNoteOffs = 0;
        for (const auto& e : h.getNoteEvents())
        {
            const int key = e.message.getChannel() * 128 + e.message.getNoteNumber();
            // Counts note-offs that have no sounding note on their key separately. Letting such a
            // count go negative would hide a missing note-off behind an extra one.
            if (e.message.isNoteOn())
                ++open[key];
            else if (open[key] > 0)
                --open[key];
            else
                ++strayNoteOffs;
            if (e.block >= firstMuted)
                got.add((e.message.isNoteOn() ? "on " : "off ") + juce::String(e.message.getNoteNumber()) +
                        "@" + juce::String(e.sample));
        }
        EXPECT_EQ(strayNoteOffs, 0) << "note-offs of notes that were not sounding";
        for (const auto& [key, count] : open)
            EXPECT_EQ(count, 0) << "key " << key % 128 << " left sounding";
        // Beyond the recorded events, the engine's own count of sounding notes must also be back
        // at 0.
        EXPECT_EQ(p.getEngine().getNumSoundingNotes(), 0);

        EXPECT_EQ(got.joinIntoString(" "), juce::String(c.fromFirstMutedBlock));
    }
}

TEST_F(EngineTest, NotesTheEngineEndsGetOneNoteOffAndTheUnitForgetsThem)
{
    // 120 bpm in blocks of 512: steps at 0, 5512, 11024; Acid's and M5816's default notes are 48, their
    // gates ending about 2756 samples after the note. A slide on step 1 holds the note into the next step,
    // where M5816 ties the same note onto it instead of starting it again. Trigger notes are key 48.
    enum Action
    {
        stop,
        slideStep1,
        // Switching seqtype away and straight back in one block leaves no switch, but a pending
        // reset. The last case shows the reset restarting the tied note at step 1 (5512) instead
        // of keeping it held.
        otherUnitAndBack // a pending unit reset with no switch: applied at the next step
    };
    struct At
    {
        int block;
        Action action;
    };
    struct Trigger
    {
        juce::int64 sample;
        bool noteOn;
    };
    struct Case
    {
        const char* name;
        int seqType;
        // Trigger modes used here: 0 toggles start and stop on each note-on, 1 plays while the
        // note is held, 2 plays one step per note-on.
        int trigMode; // -1: triggering off
        std::vector<At> script;
        std::vector<Trigger> triggers;
        int blocks;
        // Example from the first case: the trigger note-on at 100 starts note 48. The toggle
        // note-on at 1500 stops it, and the note ends at 1024, the start of the block holding
        // 1500. The gate end near 2856 then sends nothing.
        const char* expected; // note events: "on|off key@sample"
    };
    const std::vector<Case> cases{
        {"toggle stop in the gate: the gate end sends nothing",
         0,
         0,
         {},
         {{100, true}, {1500, true}},
         12,
         "on 48@100 off 48@1024"},
        {"toggle stop while a slide holds the note, then a new start",
         2,
         0,
         {{0, slideStep1}},
         {{100, true}, {6000, true}, {7000, true}},
         30,
         "on 48@100 off 48@5632 on 48@7000 off 48@13780"},
        {"gate closed in the gate: the gate end sends nothing",
         0,
         1,
         {},
         {{100, true}, {1500, false}},
         12,
         "on 48@100 off 48@1024"},
        {"gate closed while a slide holds the note, then opened again",
         2,
         1,
         {{0, slideStep1}},
         {{100, true}, {6000, false}, {7000, true}},
         30,
         "on 48@100 off 48@5632 on 48@7000 off 48@13780"},
        {"a step per trigger note under a slide",
         2,
         2,
         {{0, slideStep1}},
         {{100, true}, {200, false}, {6000, true}, {6100, false}},
         30,
         "on 48@100 off 48@8756"},
        {"toggle stop after Acid tied a note onto its slide",
         0,
         0,
         {{0, slideStep1}},
         {{100, true}, {7000, true}},
         20,
         "on 48@100 off 48@6656"},
        {"a stop under a slide", 2, -1, {{0, slideStep1}, {12, stop}}, {}, 13, "on 48@0 off 48@6144"},
        {"a unit reset under a slide: the tied note starts again",
         2,
         -1,
         {{0, slideStep1}, {8, otherUnitAndBack}},
         {},
         30,
         "on 48@0 off 48@5120 on 48@5512 off 48@8268 on 48@11024 off 48@13780"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QvtarvexAudioProcessor p;
        QvHeadlessHost h(p);
        const auto setParam = [&p](const juce::String& id, float value)
        {
            auto* param = p.getValueTreeState()->getParameter(id);
            ASSERT_NE(param, nullptr) << id;
            param->setValueNotifyingHost(param->convertTo0to1(value));
        };
        setParam("seqtype", (float)c.seqType);
        if (c.trigMode >= 0)
        {
            setParam("miditrig_onoff", 1);
            setParam("miditrig_mode", (float)c.trigMode);
        }
        // All trigger input is queued before playing, at absolute sample positions. The host
        // delivers each one in the block that contains it.
        for (const auto& t : c.triggers)
            h.addInput(t.sample, t.noteOn ? juce::MidiMessage::noteOn(1, 48, (juce::uint8)100)
                                          : juce::MidiMessage::noteOff(1, 48));
        h.setPlaying(true);
        bool stopped = false;
        for (int block = 0; block < c.blocks; ++block)
        {
            for (const auto& at : c.script)
                if (at.block == block)
                    switch (at.action)
                    {
                        case stop:
                            h.setPlaying(false);
                            stopped = true;
                            break;
                        case slideStep1:
                            setParam(c.seqType == 0 ? "acid_slide_step1" : "m5816_slide_step1", 1);
                            break;
                        case otherUnitAndBack:
                            // Five unit types are assumed here, so (seqType + 1) % 5 always names
                            // another unit.
                            setParam("seqtype", (float)((c.seqType + 1) % 5));
                            setParam("seqtype", (float)c.seqType);
                            break;
                    }
            h.runBlock(512);
        }

        // The event list is taken before the closing stop below, so the expected strings leave out
        // the stop's note-offs.
        juce::StringArray got;
        for (const auto& e : h.getNoteEvents())
            got.add((e.message.isNoteOn() ? "on " : "off ") + juce::String(e.message.getNoteNumber()) + "@" +
                    juce::String(e.sample));
        if (!stopped)
        {
            // A stop ends what still sounds (its later all-notes-off is pinned elsewhere).
            h.setPlaying(false);
            h.runBlock(512);
        }
        expectBalancedNotes(h.getNoteEvents());
        EXPECT_EQ(p.getEngine().getNumSoundingNotes(), 0);
        EXPECT_EQ(got.joinIntoString(" "), juce::String(c.expected));
    }
}

TEST_F(EngineTest, OutputChannelAppliesToNotesAndToTheAllNotesOff)
{
    set("midiout_ch", 15);
    // A value of 15 for midiout_ch must give MIDI channel 16 on every note event, including the
    // 128 all-notes-off messages.
    host.setPlaying(true);
    play(0.3);
    host.setPlaying(false);
    host.runBlocks(2, 512);
    const auto events = host.getNoteEvents();
    // More than 128 events means the all-notes-off went out as well as the played notes.
    ASSERT_GT(events.size(), 128u);
    for (const auto& e : events)
        EXPECT_EQ(e.message.getChannel(), 16);
}

TEST_F(EngineTest, TriggerModeToggleStartsAtTheNoteAndStopsAtTheNext)
{
    set("miditrig_onoff", 1);
    set("miditrig_mode", 0);
    host.setPlaying(true);
    // In toggle mode the note-on at 2660 starts playing and the note-off at 2760 is ignored. The
    // note-on at 30000 stops it.
    host.addInput(5 * 512 + 100, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    host.addInput(5 * 512 + 300, juce::MidiMessage::noteOff(1, 48));
    host.addInput(30000, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    play(1.5);

    const auto ons = noteOns();
    ASSERT_GE(ons.size(), 2u);
    EXPECT_EQ(ons[0].sample, 5 * 512 + 100);
    for (const auto& e : ons)
        EXPECT_LT(e.sample, 30000);
    // The stop ends the sounding note at the start of the block of the second note-on.
    const auto offs = noteOffs();
    EXPECT_TRUE(
        std::any_of(offs.begin(), offs.end(), [](const Event& e) { return e.sample == 30000 / 512 * 512; }));
    EXPECT_EQ(processor.getEngine().getNumSoundingNotes(), 0);
    // A trigger stop leaves the shown step at 0, not at the -1 a transport stop shows.
    EXPECT_EQ(shownStep(), 0);
}

TEST_F(EngineTest, TriggerModeGatePlaysWhileTheNoteIsHeld)
{
    set("miditrig_onoff", 1);
    set("miditrig_mode", 1);
    host.setPlaying(true);
    host.addInput(5 * 512 + 100, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    host.addInput(30000, juce::MidiMessage::noteOff(1, 48));
    play(1.5);

    const auto ons = noteOns();
    // After the start at 2660, further steps follow the transport clock, not the trigger time.
    // Boundaries 5512 .. 27562 fall before 30000, and step 6 at 33074 does not.
    ASSERT_EQ(ons.size(), 1u + 5u); // the start and the clock's steps 1..5 before sample 30000
    EXPECT_EQ(ons[0].sample, 5 * 512 + 100);
    for (size_t k = 1; k < ons.size(); ++k)
        EXPECT_EQ(ons[k].sample, boundarySample((int)k, 5512.5));
    // The note-off closes the gate and ends the sounding note at the start of its block.
    const auto offs = noteOffs();
    EXPECT_TRUE(
        std::any_of(offs.begin(), offs.end(), [](const Event& e) { return e.sample == 30000 / 512 * 512; }));
    EXPECT_EQ(processor.getEngine().getNumSoundingNotes(), 0);
}

TEST_F(EngineTest, TriggerModeStepPlaysOneStepPerNote)
{
    set("miditrig_onoff", 1);
    set("miditrig_mode", 2);
    set("acid_pitch_step2", 1);
    set("acid_pitch_step3", 2);
    host.setPlaying(true);
    // In step mode each note-on plays one step on its own sample. The pitches set above make the
    // three steps 48, 49 and 50.
    const juce::int64 at[] = {1000, 20000, 40000};
    for (auto s : at)
    {
        host.addInput(s, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
        host.addInput(s + 50, juce::MidiMessage::noteOff(1, 48));
    }
    play(1.5);
    const auto ons = noteOns();
    ASSERT_EQ(ons.size(), 3u);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(ons[(size_t)k].sample, at[k]);
        EXPECT_EQ(ons[(size_t)k].message.getNoteNumber(), 48 + k);
    }
}

TEST_F(EngineTest, EveryEventLiesInsideItsBlockEvenForATriggerLeftFromALongerBlock)
{
    set("miditrig_onoff", 1);
    set("miditrig_mode", 2);
    host.setPlaying(true);
    host.addInput(900, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    // Two step triggers land in one 1024 block. Only the first plays there, and the second waits
    // for the next block.
    host.addInput(950, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    host.runBlock(1024);
    host.runBlock(256); // no input: the note-on at 950 is still queued
    const auto ons = noteOns();
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_EQ(ons[1].block, 1);
    // The queued trigger at 950 falls outside the 256-sample block, so it plays on that block's
    // last sample, offset 255.
    EXPECT_EQ(ons[1].offset, 255);
    for (const auto& e : host.getOutput())
        EXPECT_LT(e.offset, e.block == 0 ? 1024 : 256);
}

TEST_F(EngineTest, SeqTypeChangeResetsTheNewUnitAtItsNextStepAndEndsOldNotes)
{
    host.setPlaying(true);
    host.runBlocks(2, 512); // Acid's first note sounds
    for (int s = 1; s <= 16; ++s)
        set("dark_button1_step" + juce::String(s), 1); // every Dark step Off: Dark takes its steps silently
    set("seqtype", 1);
    host.runBlocks(9, 512); // up to the block of step 1
    ASSERT_EQ(noteOns().size(), 1u);
    ASSERT_EQ(noteOffs().size(), 1u);
    // The switch takes effect at the next step boundary, 5512. The old note ends at 5120, the
    // first sample of that step's block.
    EXPECT_EQ(noteOffs()[0].sample, 5512 / 512 * 512); // ended at the start of the block of the next step
    EXPECT_EQ(processor.getEngine().getNumSoundingNotes(), 0);

    // Back to Acid in the middle of a step: it holds nothing stale, and starts again at its next step.
    set("seqtype", 0);
    play(1.0);
    const auto ons = noteOns();
    ASSERT_GE(ons.size(), 2u);
    // Acid starts again at the step after the switch back, at boundarySample(2, 5512.5) = 11024,
    // not in the middle of step 1.
    EXPECT_EQ(ons[1].sample, boundarySample(2, 5512.5));
    expectBalancedNotes(host.getNoteEvents());
}

TEST_F(EngineTest, StartOnBeatWaitsForTheBeatInCubase)
{
    // The fixture's processor is flagged, but each case below builds and flags its own.
    processor.getEngine().setCubaseFlag(); // the processor does this when the host is Cubase
    struct Case
    {
        bool stoppedFirst;
        double start;
        double firstNoteAt; // quarter-note position of the first played block's start, or -1: from the start
    };
    // Positions are in quarter notes. A case with -1 expects the first note on the very first
    // playing block. The others expect it on the first block starting at or after beat 5.
    const Case cases[] = {
        {true, 4.25, -1},  // the first block after a stop plays below 0.3
        {true, 4.5, 5.0},  // else it waits for a block below 0.1
        {false, 4.25, 5.0} // a host already playing takes 0.1 at once
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start);
        QvtarvexAudioProcessor p;
        p.getEngine().setCubaseFlag();
        QvHeadlessHost h(p);
        h.setPosition(c.start);
        if (c.stoppedFirst)
            h.runBlock(512);
        h.setPlaying(true);
        const auto startSample = h.getSamplePosition();
        h.runSamples(44100, 512);
        const auto firstOn = std::find_if(h.getOutput().begin(), h.getOutput().end(),
                                          [](const Event& e) { return e.message.isNoteOn(); });
        ASSERT_NE(firstOn, h.getOutput().end());
        if (c.firstNoteAt < 0)
            EXPECT_EQ(firstOn->sample, startSample);
        else
        {
            // The first block that starts at or after the beat.
            const double samplesPerQuarter = 22050.0;
            // samplesPerQuarter of 22050 assumes 120 bpm. For the start 4.5, the beat at 5.0 lies
            // 0.5 * 22050 = 11025 samples later.
            const auto beatSample =
                startSample + (juce::int64)std::ceil((c.firstNoteAt - c.start) * samplesPerQuarter);
            // Rounds up to whole blocks from the start: 11025 samples become 22 blocks of 512, so
            // 11264 samples after the start.
            const auto blockStart = startSample + (beatSample - startSample + 511) / 512 * 512;
            EXPECT_EQ(firstOn->sample - firstOn->offset, blockStart);
        }
    }
}

TEST_F(EngineTest, TheChainerPlaysItsSlotsAndPublishesTheSlot)
{
    for (int s = 1; s <= 16; ++s)
        processor.getEngine().updateSnapshotStates(0, 1, "acid_pitch_step" + juce::String(s), 5);
    set("chainer_onoff", 1);
    set("chainer_size", 1);  // 2 slots
    set("chainer_speed", 0); // 4 steps a slot
    set("chainer_step1", 0);
    set("chainer_step2", 1);
    host.setPlaying(true);
    // Two slots of 4 steps each over steps 0..11: steps 4..7 play 53, and steps 0..3 and 8..11
    // play 48.
    host.runSamples((juce::int64)(5512.5 * 12) - 2, 512); // steps 0..11
    const auto ons = noteOns();
    ASSERT_EQ(ons.size(), 12u);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(ons[(size_t)k].message.getNoteNumber(), (k / 4) % 2 == 1 ? 53 : 48) << "step " << k;
    processor.getEngine().publishLiveValues();
    EXPECT_EQ((int)processor.getChainerClockSource().getValue(), 0);
    // These 5512 more samples pass the boundary of step 12 at 66149. The chainer moves to slot 1
    // and the shown step becomes 12.
    host.runSamples(5512, 512);
    processor.getEngine().publishLiveValues();
    EXPECT_EQ((int)processor.getChainerClockSource().getValue(), 1);
    EXPECT_EQ(shownStep(), 12);
}

TEST_F(EngineTest, ABlockLongerThanAnnouncedGrowsTheModulationBlockFirst)
{
    // The buffer must already hold 8192 samples before any block runs.
    EXPECT_GE(processor.getEngine().getModBufferSize(), 8192);
    host.setPlaying(true);
    host.runBlock(512);
    // This block is longer than any announced size, so the modulation buffer must grow before the
    // block is processed.
    host.runBlock(20000);
    EXPECT_GE(processor.getEngine().getModBufferSize(), 20000);
    for (const auto& e : host.getOutput())
        EXPECT_LT(e.offset, e.block == 0 ? 512 : 20000);
    // Samples 512..20511 contain the boundaries of steps 1..3 (5512, 11024, 16537). As with any
    // long block, only the last of them plays.
    EXPECT_EQ(noteOns().size(), 1u + 1u); // step 0, then the last of steps 1..3
}

TEST_F(EngineTest, TriggerGateNoteOnAndOffInOneBlockOpensTheGateAndClosesItAtTheNextQuietBlock)
{
    set("miditrig_onoff", 1);
    set("miditrig_mode", 1);
    host.setPlaying(true);
    // Note-on and note-off fall in the same block 1, at 612 and 712. The gate opens on the note-on
    // and is not closed by the note-off in that block.
    host.addInput(512 + 100, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    host.addInput(512 + 200, juce::MidiMessage::noteOff(1, 48));
    host.runBlocks(2, 512);
    ASSERT_EQ(noteOns().size(), 1u);
    EXPECT_EQ(noteOns()[0].sample, 612);
    EXPECT_TRUE(noteOffs().empty());

    host.runBlock(512); // no input: the queued note-off closes the gate
    ASSERT_EQ(noteOffs().size(), 1u);
    // The queued note-off closes the gate at the start of the next block, 1024, and no further
    // note plays.
    EXPECT_EQ(noteOffs()[0].sample, 1024);
    play(1.0);
    EXPECT_EQ(noteOns().size(), 1u);
}

// The processor finds every parameter's route with its first engine and hands changes to every later engine
// by that route: each engine must find the same one.
TEST(EngineRouteTest, EveryEngineFindsTheSameRouteForEveryParameter)
{
    const QvTarvex_ParamProfile profile;
    QvTarvex_MainEngine first, second;
    second.parameterChanged("seqtype", 3.0f); // a used engine, too
    for (int i = 0; i < QvTarvex_ParamProfile::numParams; ++i)
    {
        const auto& id = profile.getParamID(i);
        // One engine is fresh, and the other has already handled a parameter change. Every field
        // of the two routes must match for each parameter id.
        const auto a = first.findRoute(id), b = second.findRoute(id);
        EXPECT_TRUE(a.id == b.id && a.reaction == b.reaction && a.chainerStep == b.chainerStep &&
                    a.unitLanes == b.unitLanes && a.modulation == b.modulation)
            << id;
    }
}
