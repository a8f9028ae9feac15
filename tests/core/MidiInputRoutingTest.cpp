/*
 * Tests how the processor routes incoming MIDI. A headless host feeds timed input to one block.
 * The test then either inspects the queues the block filled (trigger offsets, key-control notes,
 * step-record notes) or calls drainInputQueues and reads the parameters those queues moved. The
 * order is always add input, run the block, then drain, because the drain only applies what a
 * block has already queued. The tests also cover the edges: zero-sample blocks, events past the
 * block end, queue floods, learning, and the drain timer.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

namespace
{
class MidiInputRoutingTest : public TempHomeTest
{
protected:
    // Returns the value in the parameter's own units by converting its normalised value back.
    float valueOf(const juce::String& id)
    {
        auto* p = processor.getValueTreeState()->getParameter(id);
        return p->convertFrom0to1(p->getValue());
    }

    void set(const juce::String& id, float value)
    {
        auto* p = processor.getValueTreeState()->getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }

    /** Runs one block with the given input and returns the trigger queue as the engine sees it. */
    std::vector<int> triggerQueueAfter(const std::vector<std::pair<int, juce::MidiMessage>>& input,
                                       int n = 512)
    {
        // Positions are relative to the host's current sample, so each offset falls inside the
        // block about to run.
        for (const auto& [pos, msg] : input)
            host.addInput(host.getSamplePosition() + pos, msg);
        host.runBlock(n);
        std::vector<int> entries;
        // Pops from a copy so the processor's queue keeps its entries, which the next test depends
        // on.
        auto copy = processor.triggerEvents;
        int v;
        while (copy.pop(v))
            entries.push_back(v);
        return entries;
    }

    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor};
};

juce::MidiMessage on(int note, int ch = 1, int vel = 100)
{
    return juce::MidiMessage::noteOn(ch, note, (juce::uint8)vel);
}
juce::MidiMessage off(int note, int ch = 1)
{
    return juce::MidiMessage::noteOff(ch, note);
}
} // namespace

TEST_F(MidiInputRoutingTest, TriggerNoteQueuesItsOffsetOnAnyChannelAndMinusOneForItsNoteOff)
{
    // The note-on for 48 on channel 5 queues its offset of 100. The note-off on channel 9 queues
    // -1.
    EXPECT_EQ(triggerQueueAfter({{100, on(48, 5)}, {300, off(48, 9)}}), (std::vector<int>{100, -1}));
    // A note-on with velocity 0 counts as a note-off; other notes do not reach the trigger.
    EXPECT_EQ(triggerQueueAfter({{7, on(47)}, {8, on(48, 1, 0)}}), (std::vector<int>{-1}));
}

TEST_F(MidiInputRoutingTest, ABlockWithoutInputKeepsTheTriggerQueueAndTheNextInputEmptiesItFirst)
{
    // The stub engine takes nothing, so what one block queued is still there after a block without input.
    triggerQueueAfter({{10, on(48)}});
    EXPECT_EQ(triggerQueueAfter({}), (std::vector<int>{10}));
    EXPECT_EQ(triggerQueueAfter({{20, on(48)}}), (std::vector<int>{20}));
}

TEST_F(MidiInputRoutingTest, KeyControlNotesSetPatternAndTransposeAtTheDrain)
{
    set("midiinput_input", 1);
    struct Case
    {
        int note;
        const char* id;
        float expected;
    };
    // In these cases notes 36, 40 and 47 select patterns 0, 4 and 11, and notes 60, 72 and 84 set
    // transpose 0, 12 and 24. All of them arrive on channel 16.
    for (const auto& c :
         {Case{47, "pattern_snapshot", 11}, Case{36, "pattern_snapshot", 0}, Case{40, "pattern_snapshot", 4},
          Case{84, "global_transp", 24}, Case{60, "global_transp", 0}, Case{72, "global_transp", 12}})
    {
        SCOPED_TRACE(c.note);
        host.addInput(host.getSamplePosition() + 3, on(c.note, 16));
        host.runBlock(64);
        processor.drainInputQueues();
        EXPECT_EQ(valueOf(c.id), c.expected);
    }
}

TEST_F(MidiInputRoutingTest, KeyControlIsOffByDefaultAndNoteOutsideTheMapIsDropped)
{
    host.addInput(0, on(84));
    host.runBlock(64);
    processor.drainInputQueues();
    // Key control is off, so note 84 (transpose 24) leaves transpose at 12.
    EXPECT_EQ(valueOf("global_transp"), 12);

    set("midiinput_input", 1);
    EXPECT_EQ(triggerQueueAfter({{5, on(48)}, {6, on(50)}}), (std::vector<int>{5}));
    processor.drainInputQueues(); // 48 and 50 are not key-control notes: nothing changes
    EXPECT_EQ(valueOf("pattern_snapshot"), 0);
    EXPECT_EQ(valueOf("global_transp"), 12);
}

TEST_F(MidiInputRoutingTest, StepRecordTakesEveryNoteOnAndNothingElse)
{
    set("midi_steprec", 1);
    set("midiinput_input", 1);
    // Only the two note-ons reach the step-record queue. The trigger note and key control get
    // nothing while step record is on.
    EXPECT_TRUE(triggerQueueAfter({{1, on(48)}, {2, off(48)}, {3, on(72)}}).empty());
    EXPECT_EQ(processor.stepRecNotes.getNumReady(), 2);
    EXPECT_EQ(processor.keyCtrlNotes.getNumReady(), 0);
    processor.drainInputQueues();
    EXPECT_EQ(processor.stepRecNotes.getNumReady(), 0);
    EXPECT_EQ(valueOf("global_transp"), 12);
}

TEST_F(MidiInputRoutingTest, IncomingMidiNeverPassesThrough)
{
    host.addInput(1, on(60));
    host.addInput(2, juce::MidiMessage::controllerEvent(1, 1, 64));
    host.addInput(3, juce::MidiMessage::pitchWheel(1, 100));
    host.runBlock(128);
    // The only output is the processor's own text meta event; none of the three inputs is copied
    // through.
    ASSERT_EQ(host.getOutput().size(), 1u);
    EXPECT_TRUE(host.getOutput()[0].message.isTextMetaEvent());
}

TEST_F(MidiInputRoutingTest, AZeroSampleBlockLeavesTheInputInPlaceAndSkipsTheEngine)
{
    set("midiinput_input", 1);
    juce::MidiBuffer midi;
    midi.addEvent(on(40), 0);
    juce::AudioBuffer<float> audio(0, 0);
    processor.processBlock(audio, midi);

    // Without samples the processor writes nothing into the buffer and routes nothing.
    ASSERT_EQ(midi.getNumEvents(), 1); // no text meta event, the input left as it was
    EXPECT_TRUE((*midi.begin()).getMessage().isNoteOn());
    processor.drainInputQueues(); // a block without samples has no sample index to route at
    EXPECT_EQ(valueOf("pattern_snapshot"), 0);
}

TEST_F(MidiInputRoutingTest, EventsAtOrAfterTheBlockEndAreLost)
{
    juce::MidiBuffer midi;
    // Offset 64 equals the 64-sample block length, so the event lies past the last sample.
    midi.addEvent(on(48), 64);
    juce::AudioBuffer<float> audio(0, 64);
    processor.processBlock(audio, midi);
    auto copy = processor.triggerEvents;
    EXPECT_TRUE(copy.empty());
}

TEST_F(MidiInputRoutingTest, FloodOfInputIsBoundedAndCounted)
{
    set("midiinput_input", 1);
    // 5000 note-ons spread over offsets 0 to 511, cycling through notes 36 to 47.
    for (int i = 0; i < 5000; ++i)
        host.addInput(i % 512, on(36 + i % 12));
    host.runBlock(512);
    EXPECT_EQ(processor.keyCtrlNotes.getNumReady(), PluginSettingState::queueCapacity);
    EXPECT_EQ(processor.keyCtrlNotes.getNumDropped(), 5000 - PluginSettingState::queueCapacity);

    // The drain goes straight to the pattern of the last queued note (the block delivers them in time order).
    std::vector<std::pair<int, int>> inOrder;
    for (int i = 0; i < 5000; ++i)
        inOrder.push_back({i % 512, i});
    // A stable sort by offset keeps insertion order within each offset, matching the order the
    // block delivers. With a capacity of 2048, offsets 0 to 203 hold 10 events each (2040 in all),
    // so the last kept event is the eighth at offset 204: i = 204 + 7*512 = 3788, and 3788 % 12
    // gives pattern 8.
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int lastQueued = inOrder[PluginSettingState::queueCapacity - 1].second;
    processor.drainInputQueues();
    EXPECT_EQ(processor.keyCtrlNotes.getNumReady(), 0);
    EXPECT_EQ(valueOf("pattern_snapshot"), (float)(lastQueued % 12));
}

TEST_F(MidiInputRoutingTest, FloodOfTriggerNotesIsBoundedAndCounted)
{
    for (int i = 0; i < 3000; ++i)
        host.addInput(i % 512, on(48));
    host.runBlock(512);
    // Every note-on past the trigger queue's capacity is counted as dropped.
    EXPECT_EQ(processor.triggerEvents.getNumDropped(), 3000 - QvTriggerQueue::capacity());
}

TEST_F(MidiInputRoutingTest, ArmedLearningTakesTheFirstControllerAndQueuesTheSecond)
{
    processor.armLearning("acid_acclevel");
    host.addInput(10, juce::MidiMessage::controllerEvent(3, 20, 5));
    host.addInput(20, juce::MidiMessage::controllerEvent(3, 20, 127));
    // The first controller, value 5, binds CC 20 and its value is dropped. The second, value 127,
    // drives acid_acclevel to its maximum.
    host.runBlock(512);
    EXPECT_FALSE(processor.isLearnArmed());
    processor.drainInputQueues();
    EXPECT_EQ(processor.getBoundParam(0, 20), "acid_acclevel");
    // The first controller's value was dropped; the second moved the newly learned parameter.
    EXPECT_FLOAT_EQ(valueOf("acid_acclevel"), 1.0f);
}

TEST_F(MidiInputRoutingTest, TheDrainTimerAppliesQueuedInputOnTheMessageThread)
{
    set("midiinput_input", 1);
    host.addInput(0, on(41));
    host.runBlock(64);
    // No explicit drain happens here; running the message loop lets the processor's timer apply
    // the queued note 41 as pattern 5.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_EQ(valueOf("pattern_snapshot"), 5);
}
