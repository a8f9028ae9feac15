#pragma once

#include <JuceHeader.h>
#include "engine/ModTargets.h"
#include "engine/QvAtomicParam.h"
#include "engine/QvClockRates.h"
#include "engine/QvDirectionWalker.h"
#include "engine/QvHeldNotes.h"
#include "engine/QvRootScaleHandler.h"
#include "engine/QvSoundingNotes.h"
#include <array>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

/** Common base of the five sequencer units: tempo, clock rate and gate timing, global octave and transpose,
    the selected pattern and the resync flag, and the building blocks of a unit's block: running directions
    over a step window, the stopped block, the walk of passes with resync and display copy, note-on and
    note-off with the engine's sounding notes, held notes and their gate end, note numbers through the
    quantiser, the readers of the modulation block and the decoders of the fields the units share.

    Threads: the setters, parameterChanged and updateSnapshotStates run on the thread of the parameter
    change and write relaxed atomics only; runBlock/processBlock and everything they call run on the render
    thread; setSampleRate runs in prepareToPlay while no block runs.
*/
class QvSeqUnitBase : public ModTargets
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numPatterns = 12;
    /** Pattern state of the display copy in the units that keep one (Dark, M5816, Step16): the selected
        pattern, walked on its own to show its step while the chainer plays another. */
    static constexpr int displayCopy = numPatterns;

    QvSeqUnitBase();
    ~QvSeqUnitBase() override = default;

    //==============================================================================================
    // What each unit provides.

    /** Render thread: one block while the unit is active (see runBlock for the arguments). */
    virtual void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                              const juce::Array<int>& ids, int& step, int offset, bool fired,
                              int chainerPattern, int channel, bool running, QvSoundingNotes& sounding,
                              QvRootScaleHandler& scale, int numSamples) = 0;
    /** Fills the pattern states with their defaults; the unit's constructor calls it. */
    virtual void initialize() {}
    /** Render thread: the engine applies a pending reset at a step while this unit is active. The base
        requests a resync; a unit without resync overrides it. */
    virtual void applyPendingReset() { requestResync(); }
    /** Render thread: the unit starts afresh, forgetting its held notes without writing anything (the
        engine ends the sounding notes). The units that reset after a stop get it on the first stopped
        block (see handleStoppedBlock). */
    virtual void reset() {}
    /** Render thread: the unit stops being the active one. The engine ends the sounding notes itself, so
        the unit forgets the notes it holds without writing anything. */
    virtual void dropHeldNotes() { heldNotes.clear(); }
    /** The notes the unit started and has not ended. */
    int getNumHeldNotes() const noexcept { return heldNotes.size(); }

    virtual void setSampleRate(float rate);
    /** Render thread (from the block) or prepareToPlay. */
    virtual void setBpm(float newBpm);

    //==============================================================================================
    /** Any thread: a parameter change (value in the parameter's own range) decoded by its lane into the
        selected pattern; a restart lane raises the selected pattern's restart, a resync lane requests a
        resync when on. Ids that are not the unit's are ignored. Every change of the plug-in arrives here. */
    void parameterChanged(const juce::String& id, float value);
    /** Where id leads among the unit's lanes, as a number for the form below, or -1 when it is none of
        the unit's. The same for every unit of one class. */
    int findLaneOf(const juce::String& id) const;
    /** Any thread: parameterChanged for the place findLaneOf gave, without looking the id up; -1 is
        ignored. */
    void parameterChangedAt(int lane, float value);
    /** Any thread: a value decoded by its lane into stored pattern 0..11; other patterns, the buttons and
        ids that are not the unit's are ignored. */
    void updateSnapshotStates(int pattern, const juce::String& id, float value);
    /** The stored lane that takes id, as a number for the form below, or -1 when id is none of the unit's
        stored lanes (buttons and other ids). The same for every unit of one class. */
    int findStoredLane(const juce::String& id) const;
    /** Any thread: updateSnapshotStates for the lane findStoredLane gave, without looking the id up; -1
        and other patterns are ignored. */
    void updateSnapshotStates(int pattern, int storedLane, float value);
    /** Whether that lane's write only sets its field: writing the same value twice, with no other write of
        the field between, then leaves the pattern as the first write did. */
    bool isPlainStoredLane(int storedLane) const;
    /** Every parameter id the unit's lanes take, buttons included. */
    juce::StringArray getParameterIds() const;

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
    /** "global_clock" (see QvClockRates): the rate the gate timing follows. */
    void setClock(float x) { clockIndex = qvDecodeInt(x, 0, QvClockRates::maxIndex); }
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
        `start`, wrapping from step 15 to step 0, in direction 0..5 (QvDirectionWalker::Mode). The random
        walk reads and advances walkPos (-1 starts it anew). The result replaces `step`. */
    void handleSeqDir(int& step, int direction, int start, int size, int& walkPos);
    /** One move of the random walk over the window: up or down by one, bouncing off both ends. */
    void getRndWalkVal(int& value, int start, int size, int& walkPos);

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

    /** Render thread: takes a requested resync when a step fires and returns how many clock steps the
        playing pattern is walked silently first (count modulo 16), so it stands where it would stand had
        it started at the beginning of the clock's current 16-step cycle; -1 when there is no resync. */
    int takeResyncWalk(bool fired, int count) noexcept
    {
        return fired && takeResyncFlag() ? qvPositiveMod(count, numSteps) : -1;
    }

    //==============================================================================================
    // Decoders of the fields several units share: a parameter value in, the clamped field value out.

    /** A step pitch: 0..12 semitones. */
    static int decodePitch(float x) noexcept { return qvDecodeInt(x, 0, 12); }
    /** A step octave -2..2 as -24..24 semitones. */
    static int decodeOctave(float x) noexcept { return qvDecodeInt(12.0f * x - 24.0f, -24, 24); }
    /** A window start 0..15. */
    static int decodeStart(float x) noexcept { return qvDecodeInt(x, 0, 15); }
    /** A window size: 0..15 gives 1..16 steps. */
    static int decodeSize(float x) noexcept { return qvDecodeInt(x, 0, 15) + 1; }
    /** A gate length in steps, below one step. */
    static float decodeGate(float x) noexcept { return qvDecodeFloat(x, 0.01f, 0.999999f); }
    /** A level 0..1: velocity, probability, accent. */
    static float decodeLevel(float x) noexcept { return qvDecodeFloat(x, 0.0f, 1.0f); }
    /** A step switch: on above 0. */
    static bool decodeSwitch(float x) noexcept { return x > 0.0f; }

    //==============================================================================================
    // Lanes: each unit declares the parameters of its pattern state once, and the base maps the ids to
    // them and decodes every change and snapshot write through them.

    /** What a lane is to the change handling. */
    enum class LaneKind
    {
        stored,  // a pattern field: changes go to the selected pattern, snapshot writes to stored ones
        restart, // a button that resets itself: every change counts; no pattern stores it
        resync   // a button: requests a resync when on; no pattern stores it
    };

    /** One lane of pattern state State: the parameter `id`, or for a family the parameters id + n,
        n = firstNumber .. firstNumber + count - 1; write(state, n - firstNumber, value) decodes a value
        into the lane's field. */
    template <typename State> struct Lane
    {
        using Write = void (*)(State& state, int item, float value);
        const char* id;
        int count; // 0 for a single parameter, else the family's size
        Write write;
        LaneKind kind = LaneKind::stored;
        int firstNumber = 1;
        /** write only decodes the value into its field: writing the value it holds changes nothing. */
        bool plainField = false;
    };

    /** The lane of one field: a QvAtomicParam member of State (a single parameter) or a std::array of
        them (a family, one parameter per item, numbered from firstNumber), each value decoded by decode. */
    template <auto field, auto decode> static constexpr auto lane(const char* id, int firstNumber = 1)
    {
        using State = typename MemberOf<decltype(field)>::Class;
        using Field = typename MemberOf<decltype(field)>::Type;
        constexpr int count = FamilySize<Field>::value;
        return Lane<State>{id, count, &writeField<field, decode, State>, LaneKind::stored, firstNumber, true};
    }
    /** A lane whose write does more than decode one field; count as in Lane. */
    template <typename State>
    static constexpr Lane<State> lane(const char* id, int count, typename Lane<State>::Write write)
    {
        return {id, count, write};
    }
    /** The restart button of a unit whose pattern states hold a restartPending flag. */
    template <typename State> static constexpr Lane<State> restartLane(const char* id)
    {
        return {id, 0, [](State& s, int, float) { s.restartPending.store(true, std::memory_order_relaxed); },
                LaneKind::restart};
    }
    /** The resync button. */
    template <typename State> static constexpr Lane<State> resyncLane(const char* id)
    {
        return {id, 0, nullptr, LaneKind::resync};
    }

protected:
    //==============================================================================================
    // Shared steps of the units' blocks (render thread).

    /** The steps one block chose: the one that plays and the display copy's (-1 for none), and the
        pattern that plays. */
    struct BlockSteps
    {
        int played = -1;
        int shown = -1;
        int pattern = 0;
    };

    /** True when the host is stopped: the block then ends every held note at offset 0, shows step 0 and,
        on the first stopped block, resets the unit (reset()); the unit's block ends there. */
    bool handleStoppedBlock(bool running, juce::MidiBuffer& out, QvSoundingNotes& sounding, int& step);
    /** True when `playing` and pattern is not the one that played last; it is the one then. */
    bool takePatternChange(int pattern, bool playing) noexcept;
    /** Walks the passes of one block for the units that walk their own (Dark, M5816, Step16). A resync
        taken at a fired step (see takeResyncWalk) restarts the passes of the 12 stored patterns
        (restartPass(k)) and walks the playing pattern silently to its place; then, when a step fires, the
        playing pattern walks one step (advance(playing, true)) and, while the chainer plays, the display
        copy too (advance(displayCopy, false)). advance returns the step it chose, or -1. */
    template <typename Advance, typename RestartPass>
    BlockSteps walkPasses(bool fired, int count, int playing, int chainerPattern, Advance&& advance,
                          RestartPass&& restartPass)
    {
        if (const int walk = takeResyncWalk(fired, count); walk >= 0)
        {
            for (int k = 0; k < numPatterns; ++k)
                restartPass(k);
            for (int k = 0; k < walk; ++k)
                advance(playing, true);
        }
        BlockSteps steps;
        steps.pattern = playing;
        if (fired)
        {
            steps.played = advance(playing, true);
            if (chainerPattern != -1)
                steps.shown = advance(displayCopy, false);
        }
        return steps;
    }

    /** The steps of one block of a unit whose passes run over a window (M5816, Step16): while the chainer
        plays, a fired step first copies the selected pattern into the display copy; the playing pattern's
        window moves by the modulation aimed at startModId and sizeModId at sample i (a slot on the size
        caps the window at 15 steps); then the passes are walked (see walkPasses), the playing pattern over
        that window, the display copy over its own. Unit provides getPatternStates(pattern) with start and
        size, updateDispPatternState(pattern) and selectNextStep(pattern, start, size, playing). */
    template <typename Unit, typename RestartPass>
    BlockSteps walkWindowPasses(Unit& unit, int startModId, int sizeModId,
                                const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i,
                                bool fired, int count, int chainerPattern, RestartPass&& restartPass)
    {
        if (chainerPattern >= 0 && fired)
            unit.updateDispPatternState(getPatternIndex());
        const int playing = getPlayingPattern(chainerPattern);
        const auto& own = unit.getPatternStates(playing);
        const int start = modulateSeqParam(own.start, startModId, 15, 0, 15, mod, ids, i);
        const int size = modulateSeqParam(own.size, sizeModId, 15, 0, 15, mod, ids, i);
        const auto advance = [&](int pattern, bool isPlaying)
        {
            if (isPlaying)
                return unit.selectNextStep(pattern, start, size, true);
            const auto& shown = unit.getPatternStates(pattern);
            return unit.selectNextStep(pattern, shown.start, shown.size, false);
        };
        return walkPasses(fired, count, playing, chainerPattern, advance, restartPass);
    }

    /** An int sequencer-engine parameter moved by range x the engine-parameter modulation at sample i and
        clamped to lo..hi; value itself when no slot aims at modId. */
    static int modulateSeqParam(int value, int modId, int range, int lo, int hi,
                                const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                int i) noexcept;
    /** A level 0..1 moved by the engine-parameter modulation at sample i; value itself when no slot aims at
        modId. */
    static float modulateSeqLevel(float value, int modId, const juce::AudioBuffer<float>& mod,
                                  const juce::Array<int>& ids, int i) noexcept;
    /** Velocity of a note: base plus the velocity modulation at sample i, clamped to 0.01..1. */
    static float modulatedVelocity(float base, const juce::AudioBuffer<float>& mod,
                                   const juce::Array<int>& ids, int i) noexcept;
    /** Gate of a note in steps: base plus the gate modulation at sample i, clamped to minGate..0.99. */
    static float modulatedGate(float base, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                               int i, float minGate = 0.01f) noexcept;

    /** Ends every held note at offset 0, oldest first. */
    void endHeldNotes(juce::MidiBuffer& out, QvSoundingNotes& sounding);
    /** Gate end: every held note but the newest ends at offset 0; the newest ends where a gate of `gate`
        steps ends in this block (g0: the gate phase at the block's start), or stays when keepHeldLast and
        its hold flag is set. */
    void endHeldNotesAtGate(juce::MidiBuffer& out, QvSoundingNotes& sounding, float gate, double g0,
                            bool keepHeldLast = false);
    /** Advances the gate phase over the block; once the gate of `gate` steps is over, ends the held notes
        as endHeldNotesAtGate does, unless the newest note slides into the next (`sliding`). */
    void handleGateEnd(juce::MidiBuffer& out, QvSoundingNotes& sounding, float gate, int numSamples,
                       bool sliding = false, bool keepHeldLast = false);
    /** Before a new note: with two notes held (a note and the sliding one under it), the oldest ends at
        offset 0. */
    void makeRoomForNote(juce::MidiBuffer& out, QvSoundingNotes& sounding);
    /** Starts a note at offset and holds it (`hold`: it slides past its gate), and restarts the gate phase.
        With `tie`, a held sliding note of the same number and channel goes on as the new one instead. */
    void startHeldNote(juce::MidiBuffer& out, int note, float velocity, int channel, int offset,
                       QvSoundingNotes& sounding, int numSamples, bool hold = false, bool tie = false);

    /** Binds the unit's lanes to its pattern states (stored patterns 0..11 first, then any display copy);
        the unit's constructor calls it once. Both outlive the unit's use of them. */
    template <typename State, size_t numStates, size_t numLanes>
    void bindLanes(std::array<State, numStates>& states, const Lane<State> (&lanes)[numLanes])
    {
        static_assert(numStates >= (size_t)numPatterns, "every stored pattern needs a state");
        const auto makeTable = [&lanes]
        {
            auto table = std::make_shared<LaneTable>();
            for (int l = 0; l < (int)numLanes; ++l)
                table->map(l, lanes[l].id, lanes[l].count, lanes[l].firstNumber, lanes[l].kind,
                           lanes[l].plainField);
            return std::shared_ptr<const LaneTable>(std::move(table));
        };
        // Every unit of a class binds the same static lanes: their table of ids is built once and shared.
        static const void* const sharedFor = lanes;
        static const auto shared = makeTable();
        laneTable = sharedFor == (const void*)lanes ? shared : makeTable();
        laneWriter = std::make_unique<LaneWriterFor<State, numStates>>(states, lanes);
    }
    /** Any thread: a restart lane changed (before the pattern's restart is raised). */
    virtual void restartRequested() {}

    QvHeldNotes heldNotes; // render thread only
    int lastPattern = -1;  // the pattern that played last; -1 after a reset
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float bpm = 120.0f;
    bool wasRunning = false; // the host played in the last block; the units reset once after a stop
    int blockSamples = 0;    // length of the block in progress
    juce::Random random;

private:
    template <typename T> struct MemberOf;
    template <typename T, typename C> struct MemberOf<T C::*>
    {
        using Class = C;
        using Type = T;
    };
    template <typename T> struct FamilySize : std::integral_constant<int, 0>
    {
    };
    template <typename T, size_t n> struct FamilySize<std::array<T, n>> : std::integral_constant<int, (int)n>
    {
    };

    template <auto field, auto decode, typename State>
    static void writeField(State& state, int item, float value)
    {
        auto& f = state.*field;
        if constexpr (FamilySize<std::remove_reference_t<decltype(f)>>::value > 0)
            f[(size_t)item] = decode(value);
        else
            f = decode(value);
    }

    /** Writes a decoded value into a pattern state through a lane, whatever the unit's State. */
    struct LaneWriter
    {
        virtual ~LaneWriter() = default;
        virtual void write(int pattern, int lane, int item, float value) = 0;
    };
    template <typename State, size_t numStates> struct LaneWriterFor : LaneWriter
    {
        LaneWriterFor(std::array<State, numStates>& s, const Lane<State>* l)
            : states(s)
            , lanes(l)
        {
        }
        void write(int pattern, int lane, int item, float value) override
        {
            lanes[lane].write(states[(size_t)pattern], item, value);
        }
        std::array<State, numStates>& states;
        const Lane<State>* lanes;
    };

    /** Where an id leads: a lane and the item of its family. */
    struct LaneRef
    {
        int lane;
        int item;
        LaneKind kind;
        bool plain;
    };
    /** Every id's place in laneRefs. */
    struct LaneTable
    {
        void map(int lane, const char* id, int count, int firstNumber, LaneKind kind, bool plain);
        std::unordered_map<juce::String, int> laneMap;
        std::vector<LaneRef> laneRefs;
    };
    const LaneRef* findLane(const juce::String& id) const;

    static float sumModAt(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i, int lo,
                          int hi) noexcept;

    std::atomic<bool> resyncFlag{false};
    QvAtomicParam<int> globalOct{0}, globalTransp{0}, patternIndex{0}, clockIndex{1};
    int appliedClockIndex = -1;
    double gatePhase = 0.0, gatePhaseInc = 0.0;
    // Set once by bindLanes, read only after.
    std::shared_ptr<const LaneTable> laneTable = std::make_shared<const LaneTable>();
    std::unique_ptr<LaneWriter> laneWriter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvSeqUnitBase)
};
