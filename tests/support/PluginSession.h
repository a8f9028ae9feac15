#pragma once

#include <JuceHeader.h>
#include <functional>
#include <optional>
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include "support/OutputInvariants.h"

/** A new plug-in in the headless host, driven one action at a time the way a host, a controller and a
    user would drive it, with the output invariants checked after every block and its random draws pinned.

    The fuzz targets and the seeded property tests share it, so both exercise the same actions and the
    same checks. A fuzz target keeps one session for its whole run and restarts it between inputs, since
    building a plug-in costs far more than most inputs. Message thread only: parameter changes, state calls
    and the queue drain run on the calling thread, as the host's message thread would make them. Needs HOME
    pointing at a folder the plug-in may write (tests use TestHome, the fuzz drivers a temporary folder).
*/
class PluginSession
{
public:
    /** A block never runs longer than this; the session's blocks are prepared up to it. */
    static constexpr int maxBlockSize = 8192;

    PluginSession();
    ~PluginSession();

    // Transport, applied from the next block on.
    void play();
    void stop();
    /** Whether the host reports a position at all. Without one the plug-in carries on from the last
        position it had, as it does for hosts that only report changes: a stop then goes unseen until a
        position comes again. */
    void setHasPosition(bool has);
    /** Moves the transport to ppq (a loop back, a jump, or a negative pre-roll position). */
    void jumpTo(double ppq);
    void setTempo(double bpm);

    /** Runs one block of numSamples (0 allowed, capped at maxBlockSize) and checks its output. */
    void runBlock(int numSamples);
    /** Runs blocks until both stop rules have had their chance: the host stops and reports a position
        again, then two blocks run. */
    void stopAndSettle();

    /** Input for the next block at a sample offset within it (offsets past its end reach later blocks). */
    void addInput(int offset, const juce::MidiMessage& message);
    void addNote(int offset, int channel, int note, int velocity);
    void addNoteOff(int offset, int channel, int note);
    void addController(int offset, int channel, int controller, int value);
    /** count events spread evenly over the next numSamples: notes, note-offs and controllers on every
        channel, kinds and numbers drawn from random. */
    void addFlood(int count, int numSamples, juce::Random& random);

    /** A host or automation change of parameter index to a normalised value (clamped by the parameter). */
    void setParameter(int index, float normalised);
    /** The same in the parameter's own range. */
    void setParameterValue(const juce::String& id, float value);
    void setSeqType(int type) { setParameterValue("seqtype", (float)type); }
    void setPattern(int pattern) { setParameterValue("pattern_snapshot", (float)pattern); }
    void setMute(bool on) { setParameterValue("midi_mute", on ? 1.0f : 0.0f); }

    /** What the processor's timer does on the message thread: applies the queued input. */
    void drainQueues();
    /** The host saves the state and gives it back (as on reopening a project); checks the round trip. */
    void saveAndReloadState();
    /** StateInvariants::checkStateRoundTrip, with the reload left out where its answer is known: for a
        plug-in whose parameters, stored patterns and preset name (all that its state holds) are still a new
        plug-in's, and for saved bytes that passed before in this process. */
    juce::String checkStateRoundTrip();
    /** Plays numBlocks blocks, stops, settles and checks the parameters, right after checkStateRoundTrip
        saw the state. A state that played cleanly before in this process, after the same output, is not
        played again (after a restart, with the random draws pinned, it plays alike every time): most
        fuzzed states and presets are turned away and leave a new plug-in's state. */
    void playCheckedState(int numBlocks, int blockSize);
    /** Calls run, unless a run with the same what (a digest of everything it depends on besides the
        session's state) ran cleanly before in this process, from the same output so far, on a session in
        the same state: its output digest is then taken over. The caller vouches that the session's state
        is the same each time (a restarted one, with what it loaded part of what). */
    void runRemembered(juce::uint64 what, const std::function<void()>& run);
    /** Whether playCheckedState and runRemembered may take a remembered run instead of running (on by
        default). */
    void setRemembersPlays(bool shouldRemember) { remembersPlays = shouldRemember; }
    /** The host prepares again with a new block size. */
    void prepare(int blockSize);

    /** Brings the plug-in back to the state of a new one and puts it in a new host, so the next run cannot
        tell it from a first: queued input and pending reactions are applied and forgotten, undo history,
        failures and the output digest cleared, every parameter set back (the plug-in's initialise-all path)
        and a new plug-in's state loaded with its stored patterns, and the engine replaced, so its running
        state (clock, held and sounding notes, modulation) starts again. The MIDI-learn tables are the
        caller's: they come from the MIDI-table file. A plug-in that played no block and still holds a new
        plug-in's values, store and load flag is left as it is. */
    void restart();

    /** A hash of every output event since the session started (or restarted): block, offset and bytes. */
    juce::uint64 getOutputDigest() const { return outputDigest; }

    /** Checks that every parameter lies within its range; a failure joins the others. */
    void checkParameters();

    bool ok() const { return failures.isEmpty() && invariants.ok(); }
    juce::String describeFailures() const;

    QvtarvexAudioProcessor& getProcessor() { return processor; }
    QvHeadlessHost& getHost() { return *host; }
    const OutputInvariants& getInvariants() const { return invariants; }
    bool isPlaying() const { return playing; }
    int getLastBlockSize() const { return lastBlockSize; }

private:
    bool isMuted() const;

    void startHost();
    /** Forgets failures, the output digest and the checked state. */
    void resetRecords();
    /** Every parameter at its default, a new plug-in's preset name and stored patterns. */
    bool holdsNewPluginState();
    bool holdsNewPluginStore();
    /** Every random draw of the plug-in (probabilities, random directions and levels) from fixed seeds,
        so a run repeats exactly. */
    void pinRandomDraws();

    QvtarvexAudioProcessor processor;
    std::optional<QvHeadlessHost> host;
    OutputInvariants invariants;
    juce::uint64 outputDigest = 0;
    juce::StringArray failures;
    std::atomic<float>* muteValue = nullptr;
    bool playing = false, hasPosition = true;
    // The transport as the plug-in last saw it: blocks without a position leave it as it was.
    bool reportedPlaying = false;
    int lastBlockSize = 512;
    // Whether anything reached the host (blocks, input, transport) since it started.
    bool hostUsed = false;
    // The saved state checkStateRoundTrip last saw, as a digest.
    std::optional<juce::uint64> checkedState;
    bool remembersPlays = true;
    // A store version at which the store was a new plug-in's.
    std::optional<juce::uint64> newStoreVersion;

    JUCE_DECLARE_NON_COPYABLE(PluginSession)
};
