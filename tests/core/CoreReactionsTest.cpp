/*
 * Tests how the processor reacts to parameter changes: buttons that reset themselves, step-record
 * position, mirrored switches, the published scale text, the root-transpose source and the knob
 * range. Changes made on another thread reach the engine at once, but everything else waits until
 * handlePendingCoreReactions runs. RecordingProcessor logs each parameterChanged call before
 * handing it on. scaleText builds the expected text with its own QvRootScaleHandler, so the
 * processor's published text is checked against the handler's own output.
 */
#include "support/ProcessorFixture.h"
#include "core/PluginProcessor.h"
#include <thread>

namespace
{
/** Records every change in the order the engine receives it (before the core reacts). */
class RecordingProcessor : public QvtarvexAudioProcessor
{
public:
    // The log is written before the base call, so it keeps the order in which the engine receives
    // changes. When a self-resetting button is set back to zero inside the base call, that change
    // comes back through this override as a second entry.
    void parameterChanged(const juce::String& id, float value) override
    {
        if (recording)
            changes.emplace_back(id, value);
        QvtarvexAudioProcessor::parameterChanged(id, value);
    }

    // Off by default, so changes made while the fixture is built are never logged; each test
    // switches it on only around the calls it counts.
    bool recording = false;
    std::vector<std::pair<juce::String, float>> changes;
};

class CoreReactionsTest : public ProcessorFixture<RecordingProcessor>
{
protected:
    /** Sets a parameter as host automation does, on another thread. */
    void setFromHostThread(const juce::String& id, float value)
    {
        auto* p = param(id);
        // The thread is joined at once, so the change has fully returned before the test checks
        // anything, and it was made off the thread that owns the core.
        std::thread([p, value] { p->setValueNotifyingHost(p->convertTo0to1(value)); }).join();
    }
};

// keysOff holds 0-based key indices. The test sets "customscale_button3" to 0, and its expected
// text is scaleText(3, 2, true, {2}), so button 3 is key 2.
juce::String scaleText(int root, int scale, bool custom, std::initializer_list<int> keysOff = {})
{
    QvRootScaleHandler handler;
    handler.setRoot(root);
    handler.setScale(scale);
    for (int k : keysOff)
        handler.setCustomKey(k, false);
    handler.setCustomScaleOn(custom ? 1.0f : 0.0f);
    // The flag picks the custom table (1) or the ordinary one (0), so the text matches what custom
    // is set to.
    return handler.getCurScaleTableString(custom ? 1 : 0);
}
} // namespace

TEST_F(CoreReactionsTest, SelfResettingButtonsReachTheEngineAndAreSetBackToZero)
{
    for (const juce::String id :
         {"dark_restart", "dark_resync", "m5816_restart", "m5816_resync", "step16_restart", "step16_resync"})
    {
        SCOPED_TRACE(id);
        processor.changes.clear();
        // Recording covers only this set call, and the log is cleared for each id, so the count
        // below belongs to one button alone.
        processor.recording = true;
        set(id, 1.0f);
        processor.recording = false;

        // Exactly two entries: the press at 1, then the reset to 0 that the core makes while
        // reacting to it.
        ASSERT_EQ(processor.changes.size(), 2u);
        EXPECT_EQ(processor.changes[0], std::make_pair(id, 1.0f));
        EXPECT_EQ(processor.changes[1], std::make_pair(id, 0.0f));
        EXPECT_EQ(valueOf(id), 0.0f);
    }
}

TEST_F(CoreReactionsTest, StepRecordStepButtonsSetThePositionOnlyWhenSwitchedOn)
{
    set("steprec_step5", 1.0f);
    // Step buttons are numbered from 1 and the position from 0, so step5 gives 4 and step16 gives
    // 15. Switching a button off leaves the position where it was.
    EXPECT_EQ(processor.getStepRecPos(), 4);
    set("steprec_step5", 0.0f);
    EXPECT_EQ(processor.getStepRecPos(), 4);
    set("steprec_step16", 1.0f);
    EXPECT_EQ(processor.getStepRecPos(), 15);
}

TEST_F(CoreReactionsTest, SwitchesAndSequencerTypeAreMirrored)
{
    set("seqtype", 3.0f);
    EXPECT_EQ(processor.getCurrentSeqType(), 3);
    set("midiinput_input", 1.0f);
    set("midi_learn", 1.0f);
    set("midi_steprec", 1.0f);
    set("midiout_chlock", 1.0f);
    set("scalelock", 1.0f);
    EXPECT_TRUE(processor.midiInputOn && processor.learnMode && processor.stepRecOn &&
                processor.midiOutChLock && processor.scaleLock);
    set("midi_steprec", 0.0f);
    EXPECT_FALSE(processor.stepRecOn);
}

TEST_F(CoreReactionsTest, ScaleTextFollowsRootScaleAndCustomScale)
{
    // Before any change the text matches root 0 and scale 0 with custom off.
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(0, 0, false));

    set("global_root", 3.0f);
    set("global_scale", 2.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 2, false));
    EXPECT_EQ(processor.getCurScaleString(), scaleText(3, 2, false));

    // A custom key while custom scale is off changes the handler, not the published text.
    set("customscale_button3", 0.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 2, false));

    set("customscale_onoff", 1.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 2, true, {2}));

    // The ordinary scale changes behind the custom text.
    set("global_scale", 5.0f);
    // While custom is on, a new ordinary scale does not change the text. It appears once custom
    // goes off, which is why the check after that expects scale 5.
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 2, true, {2}));

    set("customscale_onoff", 0.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 5, false));
}

TEST_F(CoreReactionsTest, RootAndTransposeSourceAndDarkKnobRangeFollowTheirParameters)
{
    set("global_root", 3.0f);
    // The source is -1 while root transpose is off. While it is on, the source follows the root:
    // 3, then 7.
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), -1);
    set("roottransp_onoff", 1.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), 3);
    set("global_root", 7.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), 7);
    set("roottransp_onoff", 0.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), -1);

    set("dark_knobrange", 4.0f);
    EXPECT_EQ((int)processor.darkKnobRange.getValue(), 4);
}

TEST_F(CoreReactionsTest, ScaleTextAndRootSourceFollowWhatTheEnginePlaysWhileTheScaleLockIsOn)
{
    // The lock only guards state loads: a click on the switches changes what the engine plays, so the note
    // names and the key display must change with it.
    set("global_root", 3.0f);
    set("scalelock", 1.0f);
    // Takes the processor out of its start-up state, so the switches below act with the lock on as
    // they would after loading.
    processor.initialising = false;

    set("roottransp_onoff", 1.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), 3);
    set("customscale_onoff", 1.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 0, true));
    set("customscale_onoff", 0.0f);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(3, 0, false));
    set("roottransp_onoff", 0.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), -1);

    set("global_root", 5.0f);
    // With the lock still on, a root change also updates the text.
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(5, 0, false));
}

TEST_F(CoreReactionsTest, TheRootShiftsNoNoteNameWhileTheCustomScaleIsOn)
{
    // The engine plays the custom scale without the root, root transpose or not.
    set("global_root", 4.0f);
    set("roottransp_onoff", 1.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), 4);
    set("customscale_onoff", 1.0f);
    // Custom scale forces the source to -1 even with root transpose on. A root change made
    // meanwhile is kept and shows up (6) once custom goes off.
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), -1);
    set("global_root", 6.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), -1);
    set("customscale_onoff", 0.0f);
    EXPECT_EQ((int)processor.rootAndRootTranspSource.getValue(), 6);
}

TEST_F(CoreReactionsTest, ChangesOnAnotherThreadReachTheEngineAtOnceAndTheCoreOnTheMessageThread)
{
    processor.recording = true;
    setFromHostThread("dark_knobrange", 2.0f);
    setFromHostThread("global_root", 4.0f);
    setFromHostThread("dark_restart", 1.0f);
    setFromHostThread("seqtype", 2.0f);
    processor.recording = false;

    // The engine and the plain switches have it; Values and other parameters wait for the message thread.
    EXPECT_EQ(processor.changes.size(), 4u);
    EXPECT_EQ(processor.getCurrentSeqType(), 2);
    // The knob range and the restart button's reset are still pending, while the sequencer type is
    // already applied.
    EXPECT_EQ((int)processor.darkKnobRange.getValue(), 0);
    EXPECT_EQ(valueOf("dark_restart"), 1.0f);

    // Runs the queued reactions as the message thread would: the knob range becomes 2, the text
    // follows root 4, and the restart button drops back to 0.
    processor.handlePendingCoreReactions();
    EXPECT_EQ((int)processor.darkKnobRange.getValue(), 2);
    EXPECT_EQ(processor.curScaleTableString.toString(), scaleText(4, 0, false));
    EXPECT_EQ(valueOf("dark_restart"), 0.0f);
}

TEST_F(CoreReactionsTest, APatternChangeOnAnotherThreadIsRecalledOnTheMessageThread)
{
    set("acid_pitch_step1", 5.0f);
    setFromHostThread("pattern_snapshot", 1.0f);
    // The pattern switch itself waits for the drain, so the current snapshot and the step value do
    // not change yet.
    EXPECT_EQ(processor.getCurrentSnapshot(), 0);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 5.0f);

    processor.handlePendingCoreReactions();
    EXPECT_EQ(processor.getCurrentSnapshot(), 1);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 0.0f);
    // Pattern 1 starts at 0, and pattern 0 keeps the step's normalised value, 5/12 here.
    EXPECT_FLOAT_EQ(processor.getStoredValue(0, 0, "acid_pitch_step1"), 5.0f / 12.0f);
}

TEST_F(CoreReactionsTest, UndoAndRedoOfAPatternChangeKeepEveryStoredPattern)
{
    auto& um = processor.getUndoManager();
    set("acid_pitch_step1", 5.0f);
    um.beginNewTransaction();
    set("pattern_snapshot", 1.0f);
    ASSERT_EQ(valueOf("acid_pitch_step1"), 0.0f);
    um.beginNewTransaction();
    set("acid_pitch_step1", 8.0f);

    // Two undos reverse the step change and then the pattern change.
    processor.undo();
    processor.undo();
    EXPECT_EQ(valueOf("pattern_snapshot"), 0.0f);
    EXPECT_EQ(processor.getCurrentSnapshot(), 0);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 5.0f);
    // Undoing the pattern switch must not store pattern 0's step values into pattern 1.
    EXPECT_EQ(processor.getStoredValue(0, 1, "acid_pitch_step1"), 0.0f); // not overwritten with pattern 0's

    processor.redo();
    // Two redos bring back pattern 1 and its 8. Switching back to 0 then stores 8/12 for pattern
    // 1, so the redone value was kept in its own pattern.
    processor.redo();
    EXPECT_EQ(processor.getCurrentSnapshot(), 1);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 8.0f);
    set("pattern_snapshot", 0.0f);
    EXPECT_EQ(valueOf("acid_pitch_step1"), 5.0f);
    EXPECT_FLOAT_EQ(processor.getStoredValue(0, 1, "acid_pitch_step1"), 8.0f / 12.0f);
}
