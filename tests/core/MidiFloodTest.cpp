#include "TestHome.h"
#include "engine/ModAllocationCounter.h"
#include "support/PluginSession.h"

// Controllers send floods: thousands of events in one block, on every channel. The render thread must
// neither block nor grow; the queues keep their first 2048 entries and count the rest; the plug-in's
// state changes only as the kept events say.

namespace
{
/** Lets the test read the controller queue, which the learn handler keeps to itself. */
class FloodProbe : public QvtarvexAudioProcessor
{
public:
    using QvMidiLearnHandler::ccQueue;
};

class MidiFloodTest : public TempHomeTest
{
protected:
    void setParameter(const juce::String& id, float value)
    {
        auto* parameter = processor.getValueTreeState()->getParameter(id);
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    }

    /** count copies of message in the next block, spread over its first samples. */
    void flood(int count, const juce::MidiMessage& message)
    {
        for (int i = 0; i < count; ++i)
            host.addInput(host.getSamplePosition() + i % blockSize, message);
    }

    static constexpr int blockSize = 512;
    static constexpr int floodSize = 3000;
    static constexpr int capacity = 2048;
    FloodProbe processor;
    QvHeadlessHost host{processor, 44100.0, blockSize};
};

std::vector<float> parameterValues(juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back(parameter->getValue());
    return values;
}
} // namespace

TEST_F(MidiFloodTest, EveryInputQueueKeepsTheFirst2048EntriesAndCountsTheRest)
{
    flood(floodSize, juce::MidiMessage::noteOn(2, 48, (juce::uint8)100)); // the trigger note
    host.runBlock(blockSize);
    EXPECT_EQ(processor.triggerEvents.size(), capacity);

    setParameter("midiinput_input", 1.0f);
    flood(floodSize, juce::MidiMessage::noteOn(1, 60, (juce::uint8)100)); // key control
    flood(floodSize, juce::MidiMessage::controllerEvent(3, 20, 64));
    host.runBlock(blockSize);
    EXPECT_EQ(processor.keyCtrlNotes.getNumReady(), capacity);
    EXPECT_EQ(processor.keyCtrlNotes.getNumDropped(), floodSize - capacity);
    EXPECT_EQ(processor.ccQueue.getNumReady(), capacity);
    EXPECT_EQ(processor.ccQueue.getNumDropped(), floodSize - capacity);

    setParameter("midiinput_input", 0.0f);
    setParameter("midi_steprec", 1.0f);
    flood(floodSize, juce::MidiMessage::noteOn(1, 60, (juce::uint8)100));
    host.runBlock(blockSize);
    EXPECT_EQ(processor.stepRecNotes.getNumReady(), capacity);
    EXPECT_EQ(processor.stepRecNotes.getNumDropped(), floodSize - capacity);

    // The drain empties them; the next flood finds room again.
    processor.drainInputQueues();
    EXPECT_EQ(processor.keyCtrlNotes.getNumReady(), 0);
    EXPECT_EQ(processor.ccQueue.getNumReady(), 0);
    EXPECT_EQ(processor.stepRecNotes.getNumReady(), 0);
}

TEST_F(MidiFloodTest, AFloodOnEveryChannelLeavesTheStateAsItWasAndTheOutputSound)
{
    OutputInvariants invariants;
    host.setTempo(120.0);
    host.setPlaying(true);
    host.runBlocks(4, blockSize);
    const auto before = parameterValues(processor);

    juce::Random random(3);
    for (int i = 0; i < 6000; ++i)
    {
        const int channel = 1 + i % 16;
        const auto position = host.getSamplePosition() + random.nextInt(blockSize);
        const int kind = random.nextInt(3);
        if (kind == 0)
            host.addInput(position, juce::MidiMessage::noteOn(channel, random.nextInt(128), (juce::uint8)90));
        else if (kind == 1)
            host.addInput(position, juce::MidiMessage::noteOff(channel, random.nextInt(128)));
        else
            host.addInput(position, juce::MidiMessage::controllerEvent(channel, random.nextInt(128),
                                                                       random.nextInt(128)));
    }
    host.clearOutput();
    host.runBlock(blockSize);
    invariants.checkLastBlock(host, blockSize, false, false);
    processor.drainInputQueues();

    // Nothing is bound, key control and step record are off: no event may change a parameter.
    EXPECT_EQ(parameterValues(processor), before);

    for (int i = 0; i < 8; ++i)
    {
        host.clearOutput();
        host.runBlock(blockSize);
        invariants.checkLastBlock(host, blockSize, false, false);
    }
    host.setPlaying(false);
    for (int i = 0; i < 2; ++i)
    {
        host.clearOutput();
        host.runBlock(blockSize);
        invariants.checkLastBlock(host, blockSize, true, false);
    }
    EXPECT_TRUE(invariants.ok()) << invariants.describe();
    EXPECT_EQ(invariants.getNumSoundingNotes(), 0);
}

TEST_F(MidiFloodTest, ADroppedTriggerNoteOffLeavesNoNoteSoundingAfterTheNextStop)
{
    OutputInvariants invariants;
    setParameter("miditrig_onoff", 1.0f);
    setParameter("miditrig_mode", 1.0f); // gate
    host.setTempo(120.0);
    host.setPlaying(true);
    host.runBlocks(2, blockSize);

    // The gate opens; its note-off comes after a full queue and is lost.
    flood(capacity + 10, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    host.addInput(host.getSamplePosition() + blockSize - 1, juce::MidiMessage::noteOff(1, 48));
    int notesWhileOpen = 0;
    for (int i = 0; i < 40; ++i)
    {
        host.clearOutput();
        host.runBlock(blockSize);
        invariants.checkLastBlock(host, blockSize, false, false);
        notesWhileOpen += (int)host.getNoteEvents().size();
    }
    EXPECT_GT(notesWhileOpen, 0) << "the gate should have opened";

    host.setPlaying(false);
    for (int i = 0; i < 2; ++i)
    {
        host.clearOutput();
        host.runBlock(blockSize);
        invariants.checkLastBlock(host, blockSize, true, false);
    }
    EXPECT_TRUE(invariants.ok()) << invariants.describe();
    EXPECT_EQ(invariants.getNumSoundingNotes(), 0);
}

TEST_F(MidiFloodTest, TheRenderThreadTouchesNoHeapWhileAFloodArrives)
{
    host.setTempo(120.0);
    host.setPlaying(true);
    setParameter("midiinput_input", 1.0f);
    setParameter("miditrig_onoff", 1.0f);
    host.runBlocks(4, blockSize); // first blocks hand over the play head and settle the buffers

    // A host hands the block a MIDI buffer with room for its events; so does this test.
    juce::MidiBuffer midi;
    midi.ensureSize(1 << 17);
    juce::Random random(11);
    for (int i = 0; i < 6000; ++i)
    {
        const int channel = 1 + i % 16, offset = i * blockSize / 6000;
        if (i % 3 == 0)
            midi.addEvent(
                juce::MidiMessage::noteOn(channel, i % 2 == 0 ? 48 : random.nextInt(128), (juce::uint8)80),
                offset);
        else if (i % 3 == 1)
            midi.addEvent(juce::MidiMessage::noteOff(channel, random.nextInt(128)), offset);
        else
            midi.addEvent(
                juce::MidiMessage::controllerEvent(channel, random.nextInt(128), random.nextInt(128)),
                offset);
    }

    juce::AudioBuffer<float> audio(0, blockSize);
    int allocations = 0;
    {
        ModAllocationCounter counter;
        processor.processBlock(audio, midi);
        allocations = counter.getCount();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_FALSE(midi.isEmpty());
}
