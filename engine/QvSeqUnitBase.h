#pragma once

#include <JuceHeader.h>
#include "engine/ModTargets.h"
#include "engine/QvAtomicParam.h"
#include "engine/QvHeldNotes.h"
#include "engine/QvRootScaleHandler.h"
#include "engine/QvSoundingNotes.h"
#include <unordered_map>

/** Common base of the five sequencer units: tempo, clock rate and gate timing, global octave and transpose,
    the selected pattern and the resync flag, and the building blocks of a unit's block: running directions
    over a step window, note-on and note-off with the engine's sounding notes, gate bookkeeping, note
    numbers through the quantiser, and the readers of the modulation block.

    Threads: the setters, parameterChanged and updateSnapshotStates run on the thread of the parameter
    change and write relaxed atomics only; runBlock/processBlock and everything they call run on the render
    thread; setSampleRate runs in prepareToPlay while no block runs.
*/
class QvSeqUnitBase : public ModTargets
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numPatterns = 12;

    /** Running directions; 0..5 as the direction parameters give them. */
    enum Direction
    {
        forward = 0,
        backward = 1,
        forwardBackSingleEnds = 2,
        forwardBackRepeatedEnds = 3,
        randomStep = 4,
        randomWalk = 5
    };

    /** Modulation target ids that the units read. */
    enum ModTargetId
    {
        pitchModId = 1,
        veloModId = 2,
        gateModId = 3,
        firstSeqParamModId = 10, // 10..21: the sequencer-engine parameters
        lastSeqParamModId = 21
    };

    QvSeqUnitBase();
    ~QvSeqUnitBase() override = default;

    //==============================================================================================
    // What each unit provides.

    /** Render thread: one block while the unit is active (see runBlock for the arguments). */
    virtual void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                              const juce::Array<int>& ids, int& step, int offset, bool fired,
                              int chainerPattern, int channel, bool running, QvSoundingNotes& sounding,
                              QvRootScaleHandler& scale, int numSamples) = 0;
    /** Any thread: a parameter change (value in the parameter's own range) for the selected pattern; ids
        that are not the unit's are ignored. Every change of the plug-in arrives here. */
    virtual void parameterChanged(const juce::String& id, float value) = 0;
    /** Any thread: writes a value into stored pattern 0..11 (other indexes are ignored). */
    virtual void updateSnapshotStates(int pattern, const juce::String& id, float value) = 0;
    /** Fills the pattern states and the parameter map; the unit's constructor calls it. */
    virtual void initialize() {}
    /** Render thread: the engine applies a pending reset at a step while this unit is active. The base
        requests a resync; a unit without resync overrides it. */
    virtual void applyPendingReset() { requestResync(); }
    /** Render thread: the unit stops being the active one. The engine ends the sounding notes itself, so
        the unit forgets the notes it holds without writing anything. */
    virtual void dropHeldNotes() {}

    virtual void setSampleRate(float rate);
    /** Render thread (from the block) or prepareToPlay. */
    virtual void setBpm(float newBpm);

    //==============================================================================================
    /** Render thread, called by the engine: runs processBlock with the note helpers bound to this block.
        out: the block's output. mod, ids: the modulation block and its four target ids, read only.
        step: in, the running step count (or the trigger count), 0 when no step starts; out, the step to
        show. offset: the step's sample 0..numSamples-1. fired: a step starts in this block.
        chainerPattern: the pattern 0..11 the chainer plays, or -1. channel: MIDI channel 1..16.
        running: the host plays. sounding: the engine's sounding notes. scale: the engine's quantiser. */
    void runBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                  int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                  QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples);

    // Setters (any thread). Conversions truncate toward zero and clamp.
    /** "pattern_snapshot": the selected pattern 0..11. */
    void setPatternIndex(float x) { patternIndex = qvDecodeInt(x, 0, numPatterns - 1); }
    /** "global_goct" 0..5: -24..36 semitones. */
    void setGlobalOct(float x) { globalOct = qvDecodeInt(x, 0, 5) * 12 - 24; }
    /** "global_transp" 0..24: -12..12 semitones. */
    void setGlobalTransp(float x) { globalTransp = qvDecodeInt(x, 0, 24) - 12; }
    /** "global_clock" 0..17: the rate the gate timing follows. */
    void setClock(float x) { clockIndex = qvDecodeInt(x, 0, 17); }
    /** A resync button: requests a resync when value > 0. */
    void setResyncFlag(float value)
    {
        if (value > 0.0f)
            requestResync();
    }
    void requestResync() noexcept { resyncFlag.store(true, std::memory_order_relaxed); }
    /** Render thread: true once per request. */
    bool takeResyncFlag() noexcept { return resyncFlag.exchange(false, std::memory_order_relaxed); }

    int getPatternIndex() const noexcept { return patternIndex; }
    int getGlobalOct() const noexcept { return globalOct; }
    int getGlobalTransp() const noexcept { return globalTransp; }

    /** Makes the random directions repeatable (tests). */
    void setRandomSeed(juce::int64 seed) { random.setSeed(seed); }

    /** Growth of the gate phase per sample: 1.0 per step of the current rate at the current tempo. */
    double getGatePhaseInc() const noexcept { return gatePhaseInc; }
    void calcGatePhaseIncFactor() noexcept;

    //==============================================================================================
    // Building blocks of a unit's block (render thread).

    /** Step 0..15 that running count `step` plays in a window of `size` steps (clamped to 1..16) from
        `start`, wrapping from step 15 to step 0, in direction 0..5 (see Direction). The random walk reads
        and advances walkPos (-1 starts it anew). The result replaces `step`. */
    void handleSeqDir(int& step, int direction, int start, int size, int& walkPos);
    /** One move of the random walk over the window: up or down by one, bouncing off both ends. */
    void getRndWalkVal(int& value, int start, int size, int& walkPos);
    /** Step (start + k) of the 16, wrapped into 0..15 for any int. */
    static int wrapStep(int s) noexcept { return qvPositiveMod(s, numSteps); }

    /** Writes a note-on (velocity 0..1) at offset and appends (note, channel) to sounding. When sounding is
        full nothing is written, so no note can be left without its note-off; returns false then. */
    bool makeNoteOn(juce::MidiBuffer& out, int note, float velocity, int channel, int offset,
                    QvSoundingNotes& sounding);
    /** Writes a note-off at offset and removes the OLDEST entry of sounding, whichever note it holds. */
    void makeNoteOff(juce::MidiBuffer& out, int note, int channel, int offset, QvSoundingNotes& sounding);

    /** Note number of a step: the quantised (pitch + pitchMod + 48), plus octave (semitones), the global
        transpose and the global octave, clamped to 0..127. */
    int makeNoteNumber(const QvRootScaleHandler& scale, int pitch, int pitchMod, int octave) const noexcept;

    /** Pattern that plays: the chainer's when it plays one, else the selected pattern. */
    int getPlayingPattern(int chainerPattern) const noexcept
    {
        return chainerPattern >= 0 && chainerPattern < numPatterns ? chainerPattern : getPatternIndex();
    }

    /** Gate phase: restarted by a note, advanced over each block. */
    double getGatePhase() const noexcept { return gatePhase; }
    /** Advances the gate phase over numSamples and returns the phase at the block's start. */
    double advanceGatePhase(int numSamples) noexcept;
    /** Sample of this block at which a gate of `gate` steps ends, given the phase g0 at the block's start:
        0 when it had ended before; never beyond the block's last sample. */
    int gateEndOffset(float gate, double g0) const noexcept;
    /** Restarts the gate phase for a note started at offset: the time left in this block. */
    void restartGatePhase(int offset, int numSamples) noexcept;
    /** An offset moved into 0..numSamples-1 of the current block. */
    int clampOffset(int offset) const noexcept
    {
        return juce::jlimit(0, juce::jmax(0, blockSamples - 1), offset);
    }

    // Readers of the modulation block at sample i: the sum of the channels aimed at the target.
    /** Pitch (id 1): whole semitones -12..12. */
    static int handlePitchModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                 int i) noexcept;
    /** Velocity (id 2): -1..1. */
    static float handleVeloModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                  int i) noexcept;
    /** Gate (id 3): -1..1. */
    static float handleGateModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                  int i) noexcept;
    /** Every sequencer-engine parameter (ids 10..21) summed: -1..1. A unit checks its own id is among ids
        (hasModTarget) before it reads. */
    static float handleSeqParamModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                      int i) noexcept;
    static bool hasModTarget(const juce::Array<int>& ids, int id) noexcept { return ids.contains(id); }

    //==============================================================================================
    // Shared by the units that keep QvHeldNotes and walk passes (Dark, M5816, Step16, Hexa).

    /** Ends every held note at offset 0, oldest first. */
    void endHeldNotes(QvHeldNotes& held, juce::MidiBuffer& out, QvSoundingNotes& sounding);
    /** Gate end: every held note but the newest ends at offset 0; the newest ends where a gate of `gate`
        steps ends in this block (g0: the gate phase at the block's start), or stays when keepHeldLast and
        its hold flag is set. */
    void endHeldNotesAtGate(QvHeldNotes& held, juce::MidiBuffer& out, QvSoundingNotes& sounding, float gate,
                            double g0, bool keepHeldLast = false);
    /** Render thread: takes a requested resync when a step fires and returns how many clock steps the
        playing pattern is walked silently first (count modulo 16), so it stands where it would stand had
        it started at the beginning of the clock's current 16-step cycle; -1 when there is no resync. */
    int takeResyncWalk(bool fired, int count) noexcept
    {
        return fired && takeResyncFlag() ? qvPositiveMod(count, numSteps) : -1;
    }

    using ParamMap = std::unordered_map<juce::String, int>;
    /** Adds prefix + n for n = firstNumber .. firstNumber + count - 1 with fields firstField, firstField + 1,
     * ... */
    static void addParamFamily(ParamMap& map, const juce::String& prefix, int firstField,
                               int count = numSteps, int firstNumber = 1);
    /** Field index of id, or -1 when the map does not hold it. */
    static int findField(const ParamMap& map, const juce::String& id);

protected:
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float bpm = 120.0f;
    bool wasRunning = false; // the host played in the last block; the units reset once after a stop
    int blockSamples = 0;    // length of the block in progress
    juce::Random random;

private:
    static float sumModAt(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i, int lo,
                          int hi) noexcept;

    std::atomic<bool> resyncFlag{false};
    QvAtomicParam<int> globalOct{0}, globalTransp{0}, patternIndex{0}, clockIndex{1};
    int appliedClockIndex = -1;
    double gatePhase = 0.0, gatePhaseInc = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvSeqUnitBase)
};
