/*
 * Default bodies for the internal processor base: the block and parameter hooks do nothing, and
 * setBpm only stores the tempo.
 */
#include "engine/QvProcBase.h"

QvProcBase::QvProcBase()
    : juce::AudioProcessor(BusesProperties())
{
}

void QvProcBase::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&, int, QvTriggerQueue&) {}

void QvProcBase::setBpm(float newBpm)
{
    bpm = newBpm;
}

void QvProcBase::parameterChanged(const juce::String&, float) {}

float QvProcBase::getMySamplerate() const
{
    const auto rate = getSampleRate();
    return rate > 0.0 ? (float)rate : 44100.0f;
}
