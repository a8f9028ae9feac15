#include "TestHome.h"
#include "support/PluginSession.h"

namespace
{
/** Plays with a modulation slot sending a controller from the first LFO, so the output depends on the
    engine's running state as well as on the parameters, then stops. */
void playModulatedRun(PluginSession& session)
{
    session.setParameterValue("modmatrix1_target", 3.0f);
    session.setParameterValue("modmatrix1_target_cc", 20.0f);
    session.setParameterValue("modmatrix1_depth", 1.0f);
    session.play();
    for (int block = 0; block < 40; ++block)
        session.runBlock(block % 3 == 0 ? 300 : 512);
    session.stopAndSettle();
}

juce::MemoryBlock savedState(PluginSession& session)
{
    juce::MemoryBlock state;
    session.getProcessor().getStateInformation(state);
    return state;
}
} // namespace

// A restarted session cannot be told from a new one, whatever the last run left behind: changed and locked
// parameters, a pattern stored by a pattern change, queued key-control input, notes still sounding and
// modulation that ran.
TEST_F(TempHomeTest, ARestartedSessionAnswersAsANewOne)
{
    PluginSession used, fresh;
    used.setParameterValue("global_transp", 3.0f);
    used.setParameterValue("acid_size", 7.0f);
    used.setParameterValue("midiout_ch", 9.0f);
    used.setParameterValue("global_scale", 5.0f);
    used.setParameterValue("scalelock", 1.0f);
    used.setParameterValue("midiout_chlock", 1.0f);
    used.setParameterValue("mod_lfo1_rate", 0.9f);
    used.setPattern(4); // stores the changed values into pattern 1
    used.setParameterValue("acid_pitch_step1", 11.0f);
    used.setParameterValue("midiinput_input", 1.0f);
    playModulatedRun(used);
    used.setTempo(87.0);
    used.jumpTo(13.5);
    used.play();
    used.addNote(0, 1, 38, 100); // a key-control note, queued and never drained
    for (int block = 0; block < 7; ++block)
        used.runBlock(333);
    ASSERT_NE(savedState(used), savedState(fresh));

    used.restart();
    EXPECT_EQ(savedState(used), savedState(fresh));

    playModulatedRun(used);
    playModulatedRun(fresh);
    EXPECT_TRUE(used.ok()) << used.describeFailures();
    EXPECT_GT(used.getInvariants().getNumNoteOns(), 0);
    EXPECT_EQ(used.getOutputDigest(), fresh.getOutputDigest());
    EXPECT_EQ(savedState(used), savedState(fresh));
}
