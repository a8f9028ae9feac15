// Instances made, played, re-prepared and destroyed on a host thread while their timers run on a message
// thread of the plug-in's own, as JUCE's LV2 client arranges it; run under -DQVT_SANITIZE=thread too.
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include <thread>

namespace
{
/** Takes over as JUCE's message thread for its lifetime and runs the message loop, as the LV2 client's
    "JUCE Plugin Message Thread" does; the thread that made it is the message thread again afterwards. */
class PluginMessageThread : private juce::Thread
{
public:
    PluginMessageThread()
        : juce::Thread("plug-in message thread")
    {
        startThread();
        started.wait(10000);
    }

    ~PluginMessageThread() override
    {
        signalThreadShouldExit();
        stopThread(10000);
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

private:
    void run() override
    {
        auto* mm = juce::MessageManager::getInstance();
        mm->setCurrentThreadAsMessageThread();
        started.signal();
        while (!threadShouldExit())
            mm->runDispatchLoopUntil(10);
    }

    juce::WaitableEvent started;
};

class InstanceLifetimeThreadStress : public TempHomeTest
{
};

/** A wrapper's processor listener, as JUCE's LV2 client keeps one: the host thread removes it and frees it.
    The first parameter change the message thread brings it lingers, so that a removal not held back until
    the change has passed lands while the change is still calling it. */
struct WrapperListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override
    {
        if (!juce::MessageManager::existsAndIsCurrentThread())
            return;
        if (!messageThreadCallStarted.load())
        {
            messageThreadCallStarted = true;
            inMessageThreadCall.signal();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (removed.load())
            calledAfterRemoval = true;
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::atomic<bool> messageThreadCallStarted{false}, removed{false}, calledAfterRemoval{false};
    juce::WaitableEvent inMessageThreadCall;
};
} // namespace

TEST_F(InstanceLifetimeThreadStress, InstancesDestroyedOnAHostThreadWhileTheirTimersRunLeaveNoFault)
{
    PluginMessageThread messageThread;
    ASSERT_FALSE(QvParamBase::isMessageThread());

    const juce::StringArray automated{"pattern_snapshot",    "dark_restart",   "step16_restart",
                                      "global_root",         "global_scale",   "customscale_onoff",
                                      "customscale_button3", "dark_knobrange", "acid_pitch_step2"};
    const struct
    {
        double rate;
        int block;
    } settings[] = {{44100.0, 512}, {48000.0, 256}, {96000.0, 1024}, {44100.0, 64}};

    juce::Random random(11);
    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round)
    {
        auto processor = std::make_unique<QvtarvexAudioProcessor>();
        auto* tree = processor->getValueTreeState();
        tree->getParameter("midiinput_input")->setValueNotifyingHost(1.0f);

        const auto& first = settings[round % 4];
        const auto& second = settings[(round + 1) % 4];

        // Another host thread automates parameters, pattern changes among them, while blocks run here.
        std::atomic<bool> playing{true};
        std::thread automation(
            [&, seed = random.nextInt64()]
            {
                juce::Random r(seed);
                while (playing.load())
                {
                    auto* p = tree->getParameter(automated[r.nextInt(automated.size())]);
                    p->setValueNotifyingHost(r.nextFloat());
                    std::this_thread::sleep_for(std::chrono::microseconds(r.nextInt(300)));
                }
            });

        const auto play = [&](double rate, int blockSize)
        {
            QvHeadlessHost host(*processor, rate, blockSize);
            host.setPlaying(true);
            for (int b = 0; b < 6; ++b)
            {
                const auto at = host.getSamplePosition();
                host.addInput(at, juce::MidiMessage::noteOn(1, 36 + random.nextInt(12), 0.8f));
                host.addInput(
                    at + 1, juce::MidiMessage::controllerEvent(1, random.nextInt(120), random.nextInt(128)));
                host.addInput(at + 2, juce::MidiMessage::noteOn(1, 48, 0.7f));
                host.runBlock(blockSize);
                host.clearOutput();
                std::this_thread::sleep_for(std::chrono::microseconds(random.nextInt(1500)));
            }
        };
        // Prepared, played, released and prepared again at another rate and block size, as a host does.
        play(first.rate, first.block);
        play(second.rate, second.block);

        playing = false;
        automation.join();
        // Destroyed at once or a little later, while the last changes' reactions wait for the drain or run.
        std::this_thread::sleep_for(std::chrono::microseconds(random.nextInt(4000)));
        processor.reset();
    }
    SUCCEED() << rounds << " instances made, played and destroyed";
}

TEST_F(InstanceLifetimeThreadStress, AWrapperListenerRemovedOnAHostThreadIsNotCalledByTheDrainAfterwards)
{
    PluginMessageThread messageThread;
    auto processor = std::make_unique<QvtarvexAudioProcessor>();
    WrapperListener listener;
    processor->addListener(&listener);
    processor->getValueTreeState()->getParameter("midiinput_input")->setValueNotifyingHost(1.0f);

    // A key-control note: the drain changes the pattern on the message thread.
    {
        QvHeadlessHost host(*processor, 44100.0, 512);
        host.addInput(0, juce::MidiMessage::noteOn(1, 38, 0.8f));
        host.runBlock(512);
    }
    ASSERT_TRUE(listener.inMessageThreadCall.wait(10000)) << "the drain never changed a parameter";

    processor->removeListener(&listener);
    listener.removed = true;
    processor.reset();
    EXPECT_FALSE(listener.calledAfterRemoval.load())
        << "the listener's removal did not wait for the drain's change that was calling it";
}
