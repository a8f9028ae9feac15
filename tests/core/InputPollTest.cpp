#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include <thread>

// The drain polls the input queues quickly while the host plays or input came lately, and slowly when the
// instance has had nothing to do for a while. The polls are made here by hand, one timer tick at a time;
// the message loop never runs, so the instance's own timer never fires in between.

namespace
{
class InputPollTest : public TempHomeTest
{
protected:
    InputPollTest()
    {
        processor.getValueTreeState()->getParameter("midiinput_input")->setValueNotifyingHost(1.0f);
        processor.handlePendingCoreReactions();
    }

    int interval() { return processor.getTimerInterval(QvParamBase::drainTimerId); }
    void poll() { processor.timerCallback(QvParamBase::drainTimerId); }
    int pattern() { return processor.getWholeValue(QvParamBase::patternSnapshotIndex); }

    /** A block carrying the key-control note of pattern k (0..11; notes 36..47). */
    void sendPatternNote(int k)
    {
        host.addInput(host.getSamplePosition(), juce::MidiMessage::noteOn(1, 36 + k, 0.8f));
        host.runBlock(blockSize);
    }

    /** Polls until the interval is the slow one, with stopped blocks and no input in between; returns the
        polls it took (a second's worth of fast polls), or -1 when it never slowed down. */
    int pollUntilSlow()
    {
        for (int polls = 1; polls <= 1000; ++polls)
        {
            host.runBlock(blockSize);
            poll();
            if (interval() == QvtarvexAudioProcessor::idlePollIntervalMs)
                return polls;
        }
        return -1;
    }

    static constexpr int blockSize = 256;
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor, 44100.0, blockSize};
};
} // namespace

TEST_F(InputPollTest, KeyControlNoteWhilePlayingIsTakenByTheNextFastPoll)
{
    host.setPlaying(true);
    host.runBlock(blockSize);
    poll();
    ASSERT_EQ(interval(), QvtarvexAudioProcessor::drainIntervalMs);

    // Playing keeps the polls fast however long nothing else happens.
    for (int i = 0; i < 500; ++i)
    {
        host.runBlock(blockSize);
        poll();
    }
    ASSERT_EQ(interval(), QvtarvexAudioProcessor::drainIntervalMs);

    sendPatternNote(4);
    EXPECT_EQ(pattern(), 0);
    poll();
    EXPECT_EQ(pattern(), 4);
    EXPECT_EQ(interval(), QvtarvexAudioProcessor::drainIntervalMs);
}

TEST_F(InputPollTest, KeyControlNoteAfterALongIdleIsTakenByTheNextSlowPollWhichSpeedsThePollsUp)
{
    host.setPlaying(false);
    const int polls = pollUntilSlow();
    ASSERT_GT(polls, 0) << "the polls never slowed down on a stopped transport with no input";
    EXPECT_LE(polls * QvtarvexAudioProcessor::drainIntervalMs, 1100);
    // Idle for long: still slow.
    for (int i = 0; i < 100; ++i)
    {
        host.runBlock(blockSize);
        poll();
    }
    ASSERT_EQ(interval(), QvtarvexAudioProcessor::idlePollIntervalMs);

    sendPatternNote(7);
    EXPECT_EQ(pattern(), 0);
    poll(); // the next slow poll
    EXPECT_EQ(pattern(), 7);
    // Input came: the next notes are taken quickly again.
    EXPECT_EQ(interval(), QvtarvexAudioProcessor::drainIntervalMs);
}

TEST_F(InputPollTest, ReactionToAHostChangeWhileIdleRunsAtTheNextSlowPoll)
{
    host.setPlaying(false);
    ASSERT_GT(pollUntilSlow(), 0);

    // A host presses a restart button on a thread of its own: the listener only marks the reaction that
    // releases it, and wakes nobody.
    auto* restart = processor.getValueTreeState()->getParameter("dark_restart");
    std::thread([restart] { restart->setValueNotifyingHost(1.0f); }).join();
    EXPECT_EQ(restart->getValue(), 1.0f);
    EXPECT_EQ(interval(), QvtarvexAudioProcessor::idlePollIntervalMs);
    poll();
    EXPECT_EQ(restart->getValue(), 0.0f);
    EXPECT_EQ(interval(), QvtarvexAudioProcessor::drainIntervalMs);
}
