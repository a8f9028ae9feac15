#pragma once

#include "engine/QvProcBase.h"

/** The modulation section: two generators routed through a four-slot matrix into the modulation block
    (four channels plus four target ids) that the clock, the active unit and the MIDI-modulation output read.

    Until the generators exist every channel holds zeros with target id 0.
*/
class QvModSigGenProc : public QvProcBase
{
public:
    QvModSigGenProc();
    ~QvModSigGenProc() override = default;

    void initialize() override;
    void prepareToPlay(double sampleRate, int blockSize) override;
    /** Render thread: fills numSamples samples of the four channels of modBlock and the four target ids. */
    void processBlock(juce::AudioBuffer<float>& modBlock, int* targetIds, int numSamples);
    using QvProcBase::processBlock;

    void parameterChanged(const juce::String& id, float value) override;
    void setStartOnBeat() { startOnBeatFlag.store(true, std::memory_order_relaxed); }

    /** Live values for the editor (message thread); i = 0 the first generator, any other the second. */
    juce::Value getLfoPhaseInfoValue(int i);
    juce::Value getLfoOutValInfoValue(int i);
    juce::Value getStepSeqPosSource(int i);
    juce::Value getGridSeqPosSource(int i);

private:
    std::atomic<bool> startOnBeatFlag{false};
    juce::Value lfoPhase[2], lfoOut[2], stepSeqPos[2], gridSeqPos[2];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvModSigGenProc)
};
