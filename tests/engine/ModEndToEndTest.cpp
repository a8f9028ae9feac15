/*
 * Runs the whole processor inside QvHeadlessHost to check the modulation matrix end to end.
 * PluginRig sets parameters by their plain values through the value tree state, plays the host at
 * 120 bpm in 512-sample blocks and reads back the collected MIDI output. Slots get constant levels
 * and are aimed at sequencer, engine, MIDI or controller targets. The tests then compare the
 * resulting notes, note times and controller messages with unmodulated playback. The last tests
 * check that live values reach the editor through the message loop, and that processBlock
 * allocates nothing with all four slots in use.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include "ModAllocationCounter.h"
#include <vector>

namespace
{
struct Note
{
    // length stays -1 until a matching note-off is seen.
    juce::int64 start = 0, length = -1;
    int number = 0, velocity = 0;
};

/** The plug-in in the headless host at 120 bpm (a "1/16" step lasts 5512.5 samples), with Acid steps whose
    pitches differ (step index k plays 48 + (k + 1) mod 12), so a moved window shows in the notes. */
struct PluginRig
{
    // Acid step s gets pitch s % 12, so neighbouring steps differ by a semitone and step 12 wraps
    // to 0.
    PluginRig()
    {
        for (int s = 1; s <= 16; ++s)
            set("acid_pitch_step" + juce::String(s), (float)(s % 12));
        host.setTempo(120.0);
    }

    // value is in the parameter's own units; convertTo0to1 turns it into the normalised value a
    // host would send. A failed ASSERT_NE returns from set only, not from the calling test.
    void set(const juce::String& id, float value)
    {
        auto* p = processor.getValueTreeState()->getParameter(id);
        ASSERT_NE(p, nullptr) << id;
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }

    /** Slot k (1..4) carries the constant signal level (-1..1): minimum |level|, range 0, depth +-1. */
    void constantSlot(int k, float level)
    {
        // Depth 1 keeps the signal's sign and depth 0 turns it over, as the QvModSigGenProc tests
        // show. So level -0.5 becomes minimum 0.5 at depth 0.
        const juce::String slot = "modmatrix" + juce::String(k);
        set(slot + "_min", std::abs(level));
        set(slot + "_range", 0.0f);
        set(slot + "_depth", level < 0.0f ? 0.0f : 1.0f);
    }

    // menu is seq, midi, cc or seqe; any name other than seq and midi selects target kind 3. For
    // seqe only the engine-menu switch is turned on and the ordinary kind is left alone; value
    // then picks the entry in the chosen menu.
    void aim(int k, const char* menu, int value)
    {
        const juce::String slot = "modmatrix" + juce::String(k);
        const juce::String m(menu);
        if (m == "seqe")
            set(slot + "_seqemenubutton", 1.0f);
        else
            set(slot + "_target", m == "seq" ? 1.0f : m == "midi" ? 2.0f : 3.0f);
        set(slot + "_target_" + m, (float)value);
    }

    /** Plays numSteps sixteenths from the current position and returns the notes. */
    std::vector<Note> play(int numSteps)
    {
        host.setPlaying(true);
        // Three steps give (int)(3 × 5512.5) = 16537 samples.
        host.runSamples((juce::int64)(numSteps * 5512.5), 512);
        std::vector<Note> notes;
        // getOutput holds everything the host has collected so far. A note-off closes every
        // still-open note with its number, and lengths are in samples.
        for (const auto& e : host.getOutput())
        {
            if (e.message.isNoteOn())
                notes.push_back({e.sample, -1, e.message.getNoteNumber(), e.message.getVelocity()});
            else if (e.message.isNoteOff())
                for (auto& n : notes)
                    if (n.number == e.message.getNoteNumber() && n.length < 0)
                        n.length = e.sample - n.start;
        }
        return notes;
    }

    /** Controller and pitch-wheel messages of the collected output, with their absolute samples. */
    std::vector<std::pair<juce::int64, juce::MidiMessage>> modulationMessages() const
    {
        std::vector<std::pair<juce::int64, juce::MidiMessage>> messages;
        for (const auto& e : host.getOutput())
            if (e.message.isController() || e.message.isPitchWheel())
                messages.emplace_back(e.sample, e.message);
        return messages;
    }

    // Must stay declared before host: members are built in declaration order, and host is
    // constructed from it.
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor};
};

class ModEndToEndTest : public TempHomeTest
{
};
} // namespace

// Slot 1 is aimed at sequencer target 1 (pitch), 2 (velocity) or 3 (gate). Level 0.5 raises pitch
// by 6 semitones and -1 lowers it by 12. Gate adds level × one step to the half-step length: 2756
// ± 1378. Velocity -1 stops at 1, not 0.
TEST_F(ModEndToEndTest, SequencerTargetsShapePitchVelocityAndGate)
{
    // Unmodulated, the first step plays note 49 with velocity 0.63 (80) for half a step.
    struct Case
    {
        const char* name;
        int target;
        float level;
        int note, velocity;
        double length;
    };
    const Case cases[] = {
        {"unmodulated", 0, 0.0f, 49, 80, 2756},
        {"pitch +0.5: six semitones up", 1, 0.5f, 55, 80, 2756},
        {"pitch -1: an octave down", 1, -1.0f, 37, 80, 2756},
        {"velocity +0.25", 2, 0.25f, 49, 112, 2756},
        {"velocity -1: the smallest velocity", 2, -1.0f, 49, 1, 2756},
        {"gate +0.25: three quarters of a step", 3, 0.25f, 49, 80, 4134},
        {"gate -0.25: a quarter of a step", 3, -0.25f, 49, 80, 1378},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so no setting or collected output carries over.
        PluginRig rig;
        if (c.target != 0)
        {
            rig.aim(1, "seq", c.target);
            rig.constantSlot(1, c.level);
        }
        const auto notes = rig.play(3);
        ASSERT_EQ(notes.size(), 3u);
        EXPECT_EQ(notes[0].number, c.note);
        EXPECT_EQ(notes[1].number, c.note + 1); // every step moves alike
        EXPECT_EQ(notes[0].velocity, c.velocity);
        // One sample of slack covers the half sample in a step of 5512.5 samples.
        EXPECT_NEAR((double)notes[0].length, c.length, 1.0) << notes[0].length;
    }
}

// Engine-menu entries used below: 1 Acid start, 2 Acid size, 3 accent level, 4 direction and 13
// swing.
TEST_F(ModEndToEndTest, EngineTargetsMoveTheAcidWindowAccentAndSwing)
{
    // Each case: the engine-menu entry, the signal and the first notes or note times it gives.
    PluginRig plain;
    // Unmodulated reference: the second note starts one step, 5512.5 samples, in.
    const auto base = plain.play(10);
    ASSERT_GE(base.size(), 10u);
    EXPECT_EQ(base[0].number, 49);
    EXPECT_NEAR((double)base[1].start, 5512.5, 1.0);

    {
        SCOPED_TRACE("Acid start +0.2: three steps later");
        PluginRig rig;
        rig.aim(1, "seqe", 1);
        rig.constantSlot(1, 0.2f);
        // Note 52 is step index 3, three steps after the unmodulated first step's 49.
        EXPECT_EQ(rig.play(1).at(0).number, 52);
    }
    {
        SCOPED_TRACE("Acid size -0.5: seven steps fewer, a window of 9");
        PluginRig rig;
        rig.aim(1, "seqe", 2);
        rig.constantSlot(1, -0.5f);
        const auto notes = rig.play(10);
        ASSERT_GE(notes.size(), 10u);
        // A 9-step window wraps, so notes[9] repeats notes[0]; the unmodulated 16-step run does
        // not.
        EXPECT_EQ(notes[9].number, notes[0].number);
        EXPECT_NE(base[9].number, base[0].number);
    }
    {
        SCOPED_TRACE("Acid accent level +0.5 on an accented step");
        PluginRig rig, accented;
        for (auto* r : {&rig, &accented})
            r->set("acid_acc_step1", 1.0f);
        rig.aim(1, "seqe", 3);
        rig.constantSlot(1, 0.5f);
        // Both rigs accent step 1; only the modulated one reaches velocity 127.
        EXPECT_EQ(rig.play(1).at(0).velocity, 127);
        EXPECT_LT(accented.play(1).at(0).velocity, 127);
    }
    {
        SCOPED_TRACE("Acid direction +0.2: backward");
        PluginRig rig;
        rig.aim(1, "seqe", 4);
        rig.constantSlot(1, 0.2f);
        const auto notes = rig.play(3);
        ASSERT_EQ(notes.size(), 3u);
        // Playing backward, the second note is a semitone below the first.
        EXPECT_EQ(notes[1].number, notes[0].number - 1);
    }
    {
        SCOPED_TRACE("swing +0.5: odd steps half a step late");
        PluginRig rig;
        rig.aim(1, "seqe", 13);
        rig.constantSlot(1, 0.5f);
        const auto notes = rig.play(3);
        ASSERT_EQ(notes.size(), 3u);
        // Half a step late is 5512.5 / 2 ≈ 2756 samples, while the even step after it stays on
        // time.
        EXPECT_NEAR((double)(notes[1].start - base[1].start), 2756.0, 2.0);
        EXPECT_EQ(notes[2].start, base[2].start);
    }
}

// Three blocks of 300 samples cover 0..899, so each kind sends at 0, 128, ..., 896: eight messages
// per kind, 24 in all. Pitch bend -0.5 gives 8192 - 4096, mod wheel 0.5 gives 63, and controller
// 20 at 0.25 gives 31.
TEST_F(ModEndToEndTest, MidiTargetsSendSpacedMessagesAndResetAfterAStop)
{
    PluginRig rig;
    rig.aim(1, "midi", 1); // mod wheel
    rig.constantSlot(1, 0.5f);
    rig.aim(2, "midi", 2); // pitch bend
    rig.constantSlot(2, -0.5f);
    rig.aim(3, "cc", 21); // controller 20
    rig.constantSlot(3, 0.25f);

    rig.host.setPlaying(true);
    for (int block = 0; block < 3; ++block)
        rig.host.runBlock(300);

    const auto running = rig.modulationMessages();
    ASSERT_EQ(running.size(), 3u * 8u); // samples 0, 128, ..., 896 of each kind
    for (size_t m = 0; m < running.size(); ++m)
    {
        const auto& [sample, msg] = running[m];
        // The three kinds share each timestamp, so message m belongs to interval m / 3.
        EXPECT_EQ(sample, (juce::int64)(m / 3) * 128);
        if (msg.isPitchWheel())
            EXPECT_EQ(msg.getPitchWheelValue(), 8192 - 4096);
        else if (msg.getControllerNumber() == 1)
            EXPECT_EQ(msg.getControllerValue(), 63);
        else
        {
            EXPECT_EQ(msg.getControllerNumber(), 20);
            EXPECT_EQ(msg.getControllerValue(), 31);
        }
    }

    // Clearing first leaves only the stop block's messages. Mod wheel and pitch bend reset at the
    // block's last sample, 900 + 255; controller 20 gets no reset, hence two messages.
    rig.host.clearOutput();
    rig.host.setPlaying(false);
    rig.host.runBlock(256);
    const auto stopped = rig.modulationMessages();
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_TRUE(stopped[0].second.isControllerOfType(1));
    EXPECT_EQ(stopped[0].second.getControllerValue(), 0);
    EXPECT_TRUE(stopped[1].second.isPitchWheel());
    EXPECT_EQ(stopped[1].second.getPitchWheelValue(), 8192);
    EXPECT_EQ(stopped[0].first, 900 + 255);
    EXPECT_EQ(stopped[1].first, 900 + 255);

    rig.host.clearOutput();
    rig.host.runBlock(256);
    // The reset goes out once; a second stopped block is silent.
    EXPECT_TRUE(rig.modulationMessages().empty());
}

// Generator 2 becomes a step sequencer at speed 0 (1/128), so three sixteenths move it through 24
// steps. The Values are taken before playing. The render thread does not write them, so the
// dispatch loop is run to let the publication on the message thread happen.
TEST_F(ModEndToEndTest, LiveValuesReachTheEditorWhileTheHostPlays)
{
    PluginRig rig;
    rig.set("mod_typemenu2", 1.0f);
    rig.set("mod_stepseq2_spd", 0.0f);
    auto lfoPhase = rig.processor.getLfoPhaseInfoValue(0);
    auto lfoOut = rig.processor.getLfoOutValInfoValue(0);
    auto stepPos = rig.processor.getStepSeqPosSource(1);

    rig.play(3); // 24 steps of "1/128"
    juce::MessageManager::getInstance()->runDispatchLoopUntil(150);
    EXPECT_GT((double)lfoPhase.getValue(), 0.0);
    EXPECT_FALSE(lfoOut.getValue().isVoid());
    EXPECT_GT((int)stepPos.getValue(), 0);
}

TEST_F(ModEndToEndTest, ProcessBlockWithAllFourSlotsActiveAllocatesNothing)
{
    PluginRig rig;
    rig.aim(1, "seq", 1);
    rig.constantSlot(1, 0.3f);
    rig.aim(2, "midi", 1);
    rig.aim(3, "cc", 40);
    rig.aim(4, "seqe", 13);
    rig.set("mod_typemenu1", 1.0f);
    rig.set("mod_smooth1", 0.5f);
    rig.set("mod_smooth2", 0.2f);
    for (int k = 2; k <= 4; ++k)
        rig.set("modmatrix" + juce::String(k) + "_depth", 0.9f);
    rig.host.setPlaying(true);
    rig.host.runBlocks(4, 512); // the first blocks hand over the play head and settle the parameters

    // From here processBlock is called directly with the host's play head, so the counter sees
    // only the processor's own call.
    QvHostPlayHead& head = rig.host.getPlayHead();
    rig.processor.setPlayHead(&head);
    // No audio channels are needed; the block still spans 512 samples.
    juce::AudioBuffer<float> audio(0, 512);
    juce::MidiBuffer midi;
    // MIDI storage is reserved before counting, so the buffer's growth is not counted.
    midi.ensureSize(8192);
    for (int block = 0; block < 200; ++block)
    {
        // Playing for 45 of every 50 blocks also counts the stop blocks and the restarts after
        // them.
        head.playing = block % 50 < 45;
        midi.clear();
        ModAllocationCounter counter;
        rig.processor.processBlock(audio, midi);
        ASSERT_EQ(counter.getCount(), 0) << "block " << block;
        // Advanced by hand because the host no longer runs these blocks: 512 samples at 120 bpm
        // are 512 × 2 / 44100 ≈ 0.0232 quarter notes.
        head.ppqPosition += 512 * 120.0 / 60.0 / 44100.0;
    }
}
