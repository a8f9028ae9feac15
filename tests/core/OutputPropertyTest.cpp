#include "TestHome.h"
#include "support/PluginSession.h"

// Seeded random runs of everything a host, a controller and a user do to the plug-in while it plays.
// Each run checks the output of every block (complete messages, offsets inside the block, no note-on
// while muted), that no note outlives the second stopped block after a reported stop, and that every
// parameter stays within its range. A failure names its seed: rerun that seed to see it again.

namespace
{
const char* const engineParams[] = {
    "acid_size",   "acid_start",   "acid_direction", "acid_acclevel", "dark_knobrange", "m5816_size",
    "step16_size", "hexa_prob1",   "global_swing",   "global_clock",  "global_transp",  "global_goct",
    "global_root", "global_scale", "midiout_ch",     "chainer_onoff", "chainer_size",   "chainer_step1"};

/** One random action, weighted towards what the invariants are about. */
void randomAction(PluginSession& session, juce::Random& random)
{
    const int roll = random.nextInt(100);
    if (roll < 30)
        session.runBlock(random.nextBool() ? 512 : 1 + random.nextInt(2048));
    else if (roll < 38)
        session.setParameter(random.nextInt(QvTarvex_ParamProfile::numParams), random.nextFloat());
    else if (roll < 44)
    {
        auto* parameter = session.getProcessor().getValueTreeState()->getParameter(
            engineParams[random.nextInt((int)std::size(engineParams))]);
        if (parameter != nullptr)
            parameter->setValueNotifyingHost(random.nextFloat());
    }
    else if (roll < 50)
        session.setSeqType(random.nextInt(5));
    else if (roll < 55)
        session.setPattern(random.nextInt(12));
    else if (roll < 60)
        session.setMute(random.nextInt(4) == 0);
    else if (roll < 68)
        session.addNote(random.nextInt(512), 1 + random.nextInt(16), 48, 1 + random.nextInt(127));
    else if (roll < 74)
        session.addNoteOff(random.nextInt(512), 1 + random.nextInt(16), 48);
    else if (roll < 78)
    {
        const int keyControlNote = random.nextBool() ? 36 + random.nextInt(12) : 60 + random.nextInt(25);
        session.addNote(random.nextInt(512), 1, keyControlNote, 100);
    }
    else if (roll < 81)
        session.setParameterValue("miditrig_onoff", random.nextBool() ? 1.0f : 0.0f);
    else if (roll < 84)
        session.setParameterValue("miditrig_mode", (float)random.nextInt(3));
    else if (roll < 86)
        session.setParameterValue("midiinput_input", random.nextBool() ? 1.0f : 0.0f);
    else if (roll < 91)
        session.isPlaying() ? session.stop() : session.play();
    else if (roll < 95)
        session.jumpTo(random.nextInt(4) == 0 ? 0.0 : random.nextDouble() * 64.0); // a loop back or a jump
    else if (roll < 98)
        session.drainQueues();
    else if (roll < 99)
        session.setTempo(40.0 + random.nextInt(260));
    else
        session.setHasPosition(random.nextInt(3) != 0); // blocks without a position, as some wrappers send
}
} // namespace

class OutputPropertyTest : public TempHomeTest
{
};

TEST_F(OutputPropertyTest, NoNoteHangsAndEveryEventIsCompleteOverRandomRuns)
{
    for (int seed = 1; seed <= 24; ++seed)
    {
        juce::Random random(seed);
        PluginSession session;
        session.play();
        for (int action = 0; action < 400; ++action)
            randomAction(session, random);
        session.stopAndSettle();
        session.checkParameters();
        ASSERT_TRUE(session.ok()) << "seed " << seed << ":\n" << session.describeFailures();
        EXPECT_GT(session.getInvariants().getNumNoteOns(), 0) << "seed " << seed << " played nothing";
    }
}

TEST_F(OutputPropertyTest, EveryStopEndsEveryNoteWithinTwoBlocks)
{
    // Many short runs, each ending in a stop in the middle of whatever was going on.
    juce::Random random(77);
    PluginSession session;
    session.setTempo(240.0);
    for (int run = 0; run < 60; ++run)
    {
        session.setSeqType(run % 5);
        session.play();
        for (int block = 0; block < 4; ++block)
            session.runBlock(2048);
        for (int action = 0, n = 5 + random.nextInt(60); action < n; ++action)
            randomAction(session, random);
        session.stopAndSettle();
        ASSERT_TRUE(session.ok()) << "run " << run << ":\n" << session.describeFailures();
    }
    EXPECT_GT(session.getInvariants().getNumNoteOns(), 20);
}

TEST_F(OutputPropertyTest, ParametersStayInRangeWhateverTheHostSends)
{
    PluginSession session;
    juce::Random random(5);
    const float edgeValues[] = {-1.0f, -0.001f, 0.0f, 1.0e-7f, 0.4999f, 0.5f, 0.9999f, 1.0f, 1.001f, 7.0f};
    for (int index = 0; index < QvTarvex_ParamProfile::numParams; ++index)
    {
        session.setParameter(index, edgeValues[random.nextInt((int)std::size(edgeValues))]);
        if (index % 64 == 0)
            session.runBlock(256);
    }
    session.play();
    session.runBlock(512);
    session.stopAndSettle();
    session.checkParameters();
    EXPECT_TRUE(session.ok()) << session.describeFailures();
}

TEST_F(OutputPropertyTest, SavedStateReloadsToTheSameStateAfterRandomEdits)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        juce::Random random(seed * 101);
        PluginSession session;
        for (int i = 0; i < 200; ++i)
            session.setParameter(random.nextInt(QvTarvex_ParamProfile::numParams), random.nextFloat());
        session.setPattern(random.nextInt(12));
        session.setSeqType(random.nextInt(5));
        session.saveAndReloadState();
        session.checkParameters();
        ASSERT_TRUE(session.ok()) << "seed " << seed << ":\n" << session.describeFailures();
    }
}
