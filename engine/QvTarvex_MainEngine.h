#pragma once

#include "engine/QvProcBase.h"
#include "engine/QvModSigGenProc.h"
#include "engine/QvMidiModHandler.h"
#include "engine/QvMasterClock.h"
#include "engine/QvTarvex_PatternChainer.h"
#include "engine/QvRootScaleHandler.h"
#include "engine/QvSoundingNotes.h"
#include "engine/QvTarvex_SeqUnit_Acid.h"
#include "engine/QvTarvex_SeqUnit_Dark.h"
#include "engine/QvTarvex_SeqUnit_M5816.h"
#include "engine/QvTarvex_SeqUnit_Step16.h"
#include "engine/QvTarvex_SeqUnit_Hexa.h"

/** The sequencing and modulation engine: once per block it turns the host's transport, the modulation
    block and the trigger events into the block's MIDI output, in a fixed order of stages: capacity, tempo,
    transport and re-lock, modulation, clock, trigger modes, chainer, pending unit reset, root and scale,
    the active unit, MIDI modulation, step display, stop handling, mute.

    Threads: processBlock on the render thread, allocation- and lock-free once prepared (only a block
    longer than any announced grows the modulation buffers). parameterChanged, updateSnapshotStates and
    setCubaseFlag on the thread of the change; they write relaxed atomics only. The live Values
    (running step, chainer slot, and the modulation's) are published on the message thread by the owner's
    calls of publishLiveValues and publishModulationValues, about every publishIntervalMs and
    QvModSigGenProc::publishIntervalMs while anything may change: the engine wakes nobody itself.
*/
class QvTarvex_MainEngine : public QvProcBase
{
public:
    /** The modulation block holds at least this many samples, whatever block size is announced. */
    static constexpr int minModBufferSamples = 8192;
    static constexpr int publishIntervalMs = 25;

    QvTarvex_MainEngine();
    ~QvTarvex_MainEngine() override;

    void initialize() override;
    void makeChildUnits() override;
    /** Message thread, while no block runs: sizes the buffers for blockSize (at least 8192 samples). */
    void prepareToPlay(double rate, int blockSize) override;
    void reset() override {}

    /** Render thread: midiOut arrives empty and leaves holding the block's output; every event lies in
        0..numSamples-1. triggerEvents: note-on offsets of the trigger note, -1 for its note-offs; the
        trigger modes take entries from the front. */
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiOut, int numSamples,
                      QvTriggerQueue& triggerEvents) override;
    using QvProcBase::processBlock;

    /** A parameter change, value in the parameter's own range (any thread); forwarded to all five units and
        the modulation processor after the engine's own reaction. */
    void parameterChanged(const juce::String& id, float value) override;

    /** Where a parameter's changes lead: the engine's own reaction, the lane of each unit, the modulation
        field. Found by id once; the same for every engine, so a route found with one engine serves all. */
    struct ParameterRoute
    {
        enum class Reaction
        {
            none,
            seqType,
            patternSnapshot,
            globalOct,
            globalTransp,
            globalSwing,
            globalRoot,
            globalScale,
            chainerOnOff,
            chainerSize,
            chainerSpeed,
            chainerStep,
            midiMute,
            globalClock,
            midiOutChannel,
            customScaleKey,
            customScaleOn,
            rootTransp,
            midiTrigOn,
            midiTrigMode
        };
        juce::String id;
        Reaction reaction = Reaction::none;
        int chainerStep = 0;
        std::array<int, 5> unitLanes{{-1, -1, -1, -1, -1}};
        QvModSigGenProc::Decoder modulation{-1, 0};
    };
    ParameterRoute findRoute(const juce::String& id) const;
    /** parameterChanged for a route that findRoute gave, without looking the id up (any thread). */
    void parameterChanged(const ParameterRoute& route, float value);

    /** Writes a value into stored pattern 0..11 of the unit of sequencer type 0..4; other types are ignored.
     */
    void updateSnapshotStates(int type, int pattern, const juce::String& id, float value);
    /** The stored lane of id in the unit of type 0..4 (QvSeqUnitBase::findStoredLane), or -1. */
    int findStoredLane(int type, const juce::String& id) const;
    /** The same write by a lane that findStoredLane gave: no lookup by name. */
    void updateSnapshotStates(int type, int pattern, int storedLane, float value);
    /** QvSeqUnitBase::isPlainStoredLane of the unit of type. */
    bool isPlainStoredLane(int type, int storedLane) const;

    /** Makes the engine and the modulation processor wait for the beat when the transport starts. The
        processor calls it in Cubase; tests call it directly. */
    void setCubaseFlag();

    /** Message thread: copies the running step and the chainer slot into their Values. */
    void publishLiveValues();
    /** Message thread: copies the modulation generators' live values into their Values. */
    void publishModulationValues() { modSigGenProc->publishLiveValues(); }

    /** Live values for the editor (message thread). */
    juce::Value getMasterClockSource() { return juce::Value(masterClockSource); }
    juce::Value getChainerClockSource() { return juce::Value(patternChainer.getChainerClockSource()); }
    juce::Value getLfoPhaseInfoValue(int i) { return modSigGenProc->getLfoPhaseInfoValue(i); }
    juce::Value getLfoOutValInfoValue(int i) { return modSigGenProc->getLfoOutValInfoValue(i); }
    juce::Value getStepSeqPosSource(int i) { return modSigGenProc->getStepSeqPosSource(i); }
    juce::Value getGridSeqPosSource(int i) { return modSigGenProc->getGridSeqPosSource(i); }

    // For tests and tools (render thread or between blocks).
    QvTarvex_SeqUnit_Acid& getAcidUnit() { return acidUnit; }
    QvSeqUnitBase& getUnit(int type) { return *units[(size_t)juce::jlimit(0, 4, type)]; }
    QvModSigGenProc& getModSigGenProc() { return *modSigGenProc; }
    const QvMasterClock& getMasterClock() const { return masterClock; }
    int getNumSoundingNotes() const { return soundingNotes.size(); }
    int getModBufferSize() const { return modBuffer.getNumSamples(); }

private:
    void ensureCapacity(int numSamples);
    bool updateTransport(const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);
    void applyTriggerModes(QvTriggerQueue& triggerEvents, int& step, int& offset, bool& fired,
                           juce::MidiBuffer& out, QvSeqUnitBase& unit);
    /** The one way the engine ends notes itself (a stop, a trigger stop, a unit reset): a note-off at
        offset 0 for every sounding note, and the unit forgets the notes it holds, so that it neither ends
        one of them again later nor ties a new note onto one. */
    void endNotes(juce::MidiBuffer& out, QvSeqUnitBase& unit);
    /** Every note counts as ended; the unit forgets its held notes. */
    void forgetNotes(QvSeqUnitBase& unit);
    void muteOutput(juce::MidiBuffer& out, QvSeqUnitBase& unit);

    // Decoded parameter copies (any thread writes, the render thread reads).
    QvAtomicParam<int> globalRoot{0}, globalScale{0};
    QvAtomicParam<int> midiOutChannel{1};
    QvAtomicParam<bool> midiMute{false};
    QvAtomicParam<bool> midiTrigOn{false};
    QvAtomicParam<int> midiTrigMode{0};
    std::atomic<int> seqType{0};
    std::atomic<bool> pendingUnitReset{false};
    std::atomic<bool> startOnBeat{false};

    // Render thread only.
    bool clockResetPending = true;
    bool firstPlayingBlock = false;
    bool startOnBeatDone = false;
    bool stopNoteOffsArmed = false;
    int stopNoteOffCountdown = 0;
    bool trigToggleOn = false;
    bool trigGateOpen = false;
    int trigStepCount = -1;
    int activeSeqType = 0;

    QvMasterClock masterClock;
    QvTarvex_PatternChainer patternChainer;
    QvMidiModHandler midiModHandler;
    std::unique_ptr<QvRootScaleHandler> rootScaleHandler;

    std::atomic<int> liveStep{0};
    juce::Value masterClockSource{juce::var(0)};

    QvTarvex_SeqUnit_Acid acidUnit;
    QvTarvex_SeqUnit_Dark darkUnit;
    QvTarvex_SeqUnit_M5816 m5816Unit;
    QvTarvex_SeqUnit_Step16 step16Unit;
    QvTarvex_SeqUnit_Hexa hexaUnit;
    std::array<QvSeqUnitBase*, 5> units{{&acidUnit, &darkUnit, &m5816Unit, &step16Unit, &hexaUnit}};

    std::unique_ptr<QvModSigGenProc> modSigGenProc;
    juce::AudioBuffer<float> modBuffer;
    juce::Array<int> modTargetIds;
    QvSoundingNotes soundingNotes;
    QvSoundingNotes notesAtBlockStart; // while muted: the notes whose note-ons went out and still sound

    struct KeptEvent
    {
        int offset;
        juce::uint8 bytes[3];
    };
    std::array<KeptEvent, (size_t)QvSoundingNotes::capacity()> keptNoteOffs{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_MainEngine)
};
