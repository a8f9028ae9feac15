#include "engine/QvModSigGenProc.h"

QvModSigGenProc::QvModSigGenProc()
{
    initialize();
}

void QvModSigGenProc::initialize()
{
    sampleRate = getMySamplerate();
}

void QvModSigGenProc::prepareToPlay(double, int) {}

void QvModSigGenProc::processBlock(juce::AudioBuffer<float>& modBlock, int* targetIds, int numSamples)
{
    const int n = juce::jmin(numSamples, modBlock.getNumSamples());
    for (int ch = 0; ch < juce::jmin(4, modBlock.getNumChannels()); ++ch)
        modBlock.clear(ch, 0, n);
    for (int k = 0; k < 4; ++k)
        targetIds[k] = 0;
}

void QvModSigGenProc::parameterChanged(const juce::String&, float) {}

juce::Value QvModSigGenProc::getLfoPhaseInfoValue(int i)
{
    return juce::Value(lfoPhase[i == 0 ? 0 : 1]);
}
juce::Value QvModSigGenProc::getLfoOutValInfoValue(int i)
{
    return juce::Value(lfoOut[i == 0 ? 0 : 1]);
}
juce::Value QvModSigGenProc::getStepSeqPosSource(int i)
{
    return juce::Value(stepSeqPos[i == 0 ? 0 : 1]);
}
juce::Value QvModSigGenProc::getGridSeqPosSource(int i)
{
    return juce::Value(gridSeqPos[i == 0 ? 0 : 1]);
}
