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

/** Records notes into the current engine's steps, as a keyboard does with step recording on. */
void stepRecord(PluginSession& session, std::initializer_list<int> notes)
{
    session.setParameterValue("midi_steprec", 1.0f);
    for (const int note : notes)
        session.addNote(0, 1, note, 100);
    session.runBlock(64);
    session.drainQueues();
    session.setParameterValue("midi_steprec", 0.0f);
}

juce::MemoryBlock savedState(PluginSession& session)
{
    juce::MemoryBlock state;
    session.getProcessor().getStateInformation(state);
    return state;
}
} // namespace

// A restarted session cannot be told from a new one, whatever the last run left behind: changed and locked
// parameters, a pattern stored by a pattern change, queued key-control input, notes still sounding,
// modulation that ran and a step-recording position.
TEST_F(TempHomeTest, ARestartedSessionAnswersAsANewOne)
{
    PluginSession used, fresh;
    stepRecord(used, {60, 62, 64});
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
    stepRecord(used, {67});
    stepRecord(fresh, {67});
    EXPECT_TRUE(used.ok()) << used.describeFailures();
    EXPECT_GT(used.getInvariants().getNumNoteOns(), 0);
    EXPECT_EQ(used.getOutputDigest(), fresh.getOutputDigest());
    EXPECT_EQ(savedState(used), savedState(fresh));
}

// The shortcuts a fuzz target takes between inputs answer as the long way does: a play taken from memory
// gives the output of a real one; a restart after a load that changed the stored patterns but left the
// first pattern current, and one after an input the plug-in turned away (a preset that is no XML, which
// still ends a load), leave a plug-in that a new one cannot be told from.
TEST_F(TempHomeTest, RememberedPlaysAndShortRestartsAnswerAsTheLongWay)
{
    PluginSession shared, fresh, reference;
    fresh.setRemembersPlays(false);
    const auto newState = savedState(reference);

    juce::MemoryBlock state;
    {
        PluginSession source;
        source.setParameterValue("modmatrix1_target", 3.0f);
        source.setParameterValue("modmatrix1_target_cc", 20.0f);
        source.setParameterValue("modmatrix1_depth", 1.0f);
        source.setParameterValue("acid_size", 7.0f);
        state = savedState(source);
    }
    const auto loadAndPlay = [&](PluginSession& session)
    {
        session.getProcessor().setStateInformation(state.getData(), (int)state.getSize());
        EXPECT_EQ(session.checkStateRoundTrip(), "");
        session.playCheckedState(24, 512);
        EXPECT_TRUE(session.ok()) << session.describeFailures();
        return session.getOutputDigest();
    };

    const auto played = loadAndPlay(fresh);
    EXPECT_GT(fresh.getInvariants().getNumNoteOns(), 0);
    EXPECT_EQ(loadAndPlay(shared), played);
    shared.restart();
    EXPECT_EQ(savedState(shared), newState);
    EXPECT_EQ(loadAndPlay(shared), played);
    EXPECT_EQ(shared.getInvariants().getNumNoteOns(), 0) << "the second play came from memory";

    shared.restart();
    shared.setRemembersPlays(false);
    EXPECT_EQ(loadAndPlay(shared), played);
    EXPECT_GT(shared.getInvariants().getNumNoteOns(), 0);
    shared.setRemembersPlays(true);

    shared.restart();
    shared.getProcessor().loadStateFromXML(nullptr);
    ASSERT_FALSE(shared.getProcessor().initialising);
    shared.restart();
    EXPECT_TRUE(shared.getProcessor().initialising);
    EXPECT_EQ(savedState(shared), newState);
    playModulatedRun(shared);
    playModulatedRun(reference);
    EXPECT_EQ(shared.getOutputDigest(), reference.getOutputDigest());
}
