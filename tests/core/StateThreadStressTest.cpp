// Run under -DQVT_SANITIZE=thread: host state calls and automation on a host thread, blocks on a render
// thread, and editor-like edits, snapshot operations and timers on the message thread, all at once.
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include <thread>

namespace
{
class StateThreadStress : public TempHomeTest
{
protected:
    juce::RangedAudioParameter* param(const juce::String& id)
    {
        return processor.getValueTreeState()->getParameter(id);
    }

    QvtarvexAudioProcessor processor;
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
