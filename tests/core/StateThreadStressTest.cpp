// Run under -DQVT_SANITIZE=thread: host state calls and automation on a host thread, blocks on a render
// thread, and editor-like edits, snapshot operations and timers on the message thread, all at once.
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include "support/Watchdog.h"
#include <thread>

namespace
{
/** Counts parameter callbacks that start inside another on the same thread: a write made from a callback.
    Such a write holds one parameter's listener locks while it takes the next one's, which can deadlock
    against a host that changes parameters on its own threads. */
class NestingProbeProcessor : public QvtarvexAudioProcessor
{
public:
    void parameterChanged(const juce::String& id, float value) override
    {
        thread_local int depth = 0;
        const juce::ScopedValueSetter<int> scope(depth, depth + 1);
        if (depth > 1)
            nestedCallbacks.fetch_add(1);
        QvtarvexAudioProcessor::parameterChanged(id, value);
    }

    std::atomic<int> nestedCallbacks{0};
};

class StateThreadStress : public TempHomeTest
{
protected:
    juce::RangedAudioParameter* param(const juce::String& id)
    {
        return processor.getValueTreeState()->getParameter(id);
    }

    /** A host parameter change as JUCE's VST3 and LV2 wrappers apply it: only when the value differs. */
    void setAsWrapperDoes(const juce::String& id, float normalised)
    {
        auto* p = param(id);
        if (p->getValue() != normalised)
            p->setValueNotifyingHost(normalised);
    }

    NestingProbeProcessor processor;
};

} // namespace

TEST_F(StateThreadStress, HostStateCallsOnAnotherThreadDoNotRaceTheMessageOrRenderThread)
{
    juce::MemoryBlock otherState;
    {
        QvtarvexAudioProcessor other;
        other.setValueToValueTree(other.getParamProfile().indexOf("acid_pitch_step1"), 0.5f);
        other.setValueToValueTree(QvParamBase::patternSnapshotIndex, 3.0f / 11.0f);
        other.setPresetName("Other");
        other.getStateInformation(otherState);
    }

    QvHeadlessHost host(processor);
    host.prepare(256);
    host.setPlaying(true);

    std::atomic<bool> done{false};
    std::atomic<int> hostRounds{0};

    std::thread render(
        [&]
        {
            int block = 0;
            while (!done.load())
            {
                host.addInput(host.getSamplePosition() + 10,
                              juce::MidiMessage::controllerEvent(1, 20, block % 128));
                host.addInput(host.getSamplePosition() + 20,
                              juce::MidiMessage::noteOn(1, 36 + block % 12, 0.8f));
                host.runBlock(256);
                host.clearOutput();
                ++block;
            }
        });

    std::thread hostThread(
        [&]
        {
            juce::Random random(7);
            const juce::StringArray automated{"pattern_snapshot", "dark_restart",   "global_root",
                                              "acid_pitch_step3", "dark_knobrange", "seqtype",
                                              "customscale_onoff"};
            for (int round = 0; round < 12; ++round)
            {
                juce::MemoryBlock saved;
                processor.getStateInformation(saved);
                processor.setStateInformation(round % 2 == 0 ? otherState.getData() : saved.getData(),
                                              (int)(round % 2 == 0 ? otherState.getSize() : saved.getSize()));
                for (int k = 0; k < 20; ++k)
                    param(automated[random.nextInt(automated.size())])
                        ->setValueNotifyingHost(random.nextFloat());
                hostRounds = round + 1;
            }
        });

    juce::Random random(3);
    processor.midiInputOn = true;
    while (hostRounds.load() < 12)
    {
        const int index = 1 + random.nextInt(QvParamBase::numParams - 1);
        processor.setValueToValueTree(index, random.nextFloat());
        processor.setValueToValueTree(QvParamBase::patternSnapshotIndex, (float)random.nextInt(12) / 11.0f);
        processor.copyPasteSnapshot(random.nextInt(2));
        processor.setPresetName("Edited");
        juce::ignoreUnused(processor.getPresetNameText(), processor.getXmlStateForSaveingPreset());
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2); // flush timer, drain timer
    }

    hostThread.join();
    done = true;
    render.join();

    // Still a sound processor: a state saved now loads back into itself unchanged.
    processor.handlePendingCoreReactions();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    const auto before = processor.getXmlStateForSaveingPreset().toString();
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    processor.setStateInformation(block.getData(), (int)block.getSize());
    EXPECT_EQ(processor.getXmlStateForSaveingPreset().toString(), before);
}

TEST_F(StateThreadStress, HostAutomationOnTheAudioThreadMeetsNoWriteFromAParameterCallback)
{
    const juce::StringArray buttons{"dark_restart", "dark_resync",    "m5816_restart",
                                    "m5816_resync", "step16_restart", "step16_resync"};
    juce::MemoryBlock otherState;
    {
        QvtarvexAudioProcessor other;
        other.setValueToValueTree(QvParamBase::patternSnapshotIndex, 5.0f / 11.0f);
        other.getStateInformation(otherState);
    }

    QvHeadlessHost host(processor);
    host.prepare(64);
    host.setPlaying(true);
    processor.midiInputOn = true;

    // Thousands of blocks, and enough message-thread rounds to meet them all along.
    constexpr int audioRoundsWanted = 4000, messageRoundsWanted = 500;
    std::atomic<int> audioRounds{0}, hostRounds{0}, messageRounds{0};
    std::atomic<bool> finished{false};
    Watchdog watchdog({&audioRounds, &hostRounds, &messageRounds}, finished);

    // The audio thread: the host's automation lanes of the buttons, the pattern, the engine switch and
    // learn, applied before each block, and controllers and notes in the block.
    std::thread audio(
        [&]
        {
            juce::Random random(11);
            for (int round = 0; !finished.load(); ++round)
            {
                const bool pressed = (round / buttons.size()) % 2 == 0;
                setAsWrapperDoes(buttons[round % buttons.size()], pressed ? 1.0f : 0.0f);
                setAsWrapperDoes("pattern_snapshot", (float)random.nextInt(12) / 11.0f);
                if (round % 7 == 0)
                    setAsWrapperDoes("seqtype", (float)random.nextInt(5) / 4.0f);
                if (round % 13 == 0)
                    setAsWrapperDoes("midi_learn", (float)random.nextInt(2));
                host.addInput(host.getSamplePosition(),
                              juce::MidiMessage::controllerEvent(1, 20, round % 128));
                host.addInput(host.getSamplePosition() + 5,
                              juce::MidiMessage::noteOn(1, 36 + round % 12, 0.8f));
                host.runBlock(64);
                host.clearOutput();
                audioRounds = round + 1;
            }
        });

    // A host's other thread: parameter changes and state calls.
    std::thread hostThread(
        [&]
        {
            juce::Random random(5);
            for (int round = 0; !finished.load(); ++round)
            {
                setAsWrapperDoes(buttons[random.nextInt(buttons.size())], (float)random.nextInt(2));
                setAsWrapperDoes("pattern_snapshot", (float)random.nextInt(12) / 11.0f);
                setAsWrapperDoes("global_root", (float)random.nextInt(12) / 11.0f);
                if (round % 40 == 0)
                {
                    juce::MemoryBlock saved;
                    processor.getStateInformation(saved);
                    const auto& state = round % 80 == 0 ? otherState : saved;
                    processor.setStateInformation(state.getData(), (int)state.getSize());
                }
                hostRounds = round + 1;
                std::this_thread::yield();
            }
        });

    // The message thread: the drain (by its timer and directly), editor edits, pattern switches, undo and
    // learn.
    juce::Random random(3);
    for (int round = 0; round < messageRoundsWanted || audioRounds.load() < audioRoundsWanted; ++round)
    {
        processor.drainInputQueues();
        processor.setValueToValueTree(1 + random.nextInt(QvParamBase::numParams - 1), random.nextFloat());
        processor.setValueToValueTree(QvParamBase::patternSnapshotIndex, (float)random.nextInt(12) / 11.0f);
        const auto button = buttons[random.nextInt(buttons.size())];
        processor.setValueToValueTree(processor.getParamProfile().indexOf(button), 1.0f);
        if (round % 10 == 0)
            processor.rndrstDarkSeq(0, 6);
        if (round % 10 == 5)
            processor.undo();
        if (round % 50 == 0)
            processor.armLearning("acid_pitch_step2");
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        messageRounds = round + 1;
    }
    finished = true;

    audio.join();
    hostThread.join();

    EXPECT_EQ(processor.nestedCallbacks.load(), 0);

    // Every button pressed on any thread is back at 0 once the message thread has drained.
    processor.drainInputQueues();
    for (const auto& id : buttons)
        EXPECT_EQ(param(id)->getValue(), 0.0f) << id;
}
