#pragma once

#include "engine/QvProcBase.h"
#include "engine/QvModSigGenProc.h"
#include "engine/QvMidiModHandler.h"

/** The sequencing and modulation engine: once per block it turns the host's transport, the modulation
    block and the trigger events into the block's MIDI output.

    Threads: processBlock on the render thread; parameterChanged on the thread of the change; the Value
    getters on the message thread.
*/
class QvTarvex_MainEngine : public QvProcBase
{
public:
    QvTarvex_MainEngine();
    ~QvTarvex_MainEngine() override;

    void initialize() override;
    void makeChildUnits() override;
    void prepareToPlay(double rate, int blockSize) override;
    void reset() override {}

    /** Render thread: midiOut arrives empty and leaves holding the block's output. */
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiOut, int numSamples,
                      QvTriggerQueue& triggerEvents) override;
    using QvProcBase::processBlock;

    void parameterChanged(const juce::String& id, float value) override;

    /** Writes a value into stored pattern 0..11 of the unit of sequencer type 0..4; other types are ignored.
     */
    void updateSnapshotStates(int type, int pattern, const juce::String& id, float value);

    /** Makes the engine and the modulation processor wait for the beat when the transport starts. */
    void setCubaseFlag();

    /** Live values for the editor (message thread). */
    juce::Value getMasterClockSource() { return juce::Value(masterClockSource); }
    juce::Value getChainerClockSource() { return juce::Value(chainerClockSource); }
    juce::Value getLfoPhaseInfoValue(int i) { return modSigGenProc->getLfoPhaseInfoValue(i); }
    juce::Value getLfoOutValInfoValue(int i) { return modSigGenProc->getLfoOutValInfoValue(i); }
    juce::Value getStepSeqPosSource(int i) { return modSigGenProc->getStepSeqPosSource(i); }
    juce::Value getGridSeqPosSource(int i) { return modSigGenProc->getGridSeqPosSource(i); }

private:
    std::atomic<bool> startOnBeat{false};
    QvMidiModHandler midiModHandler;
    juce::Value masterClockSource, chainerClockSource;
    std::unique_ptr<QvModSigGenProc> modSigGenProc;
    juce::AudioBuffer<float> modBuffer;
    juce::Array<int> modTargetIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_MainEngine)
};
