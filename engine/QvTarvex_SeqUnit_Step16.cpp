#include "engine/QvTarvex_SeqUnit_Step16.h"

void QvTarvex_SeqUnit_Step16::processBlock(juce::MidiBuffer&, const juce::AudioBuffer<float>&,
                                           const juce::Array<int>&, int&, int, bool, int, int, bool,
                                           QvSoundingNotes&, QvRootScaleHandler&, int)
{
}

void QvTarvex_SeqUnit_Step16::parameterChanged(const juce::String& id, float value)
{
    juce::ignoreUnused(id, value);
    if (id == "step16_resync")
        setResyncFlag(value);
}

void QvTarvex_SeqUnit_Step16::updateSnapshotStates(int, const juce::String&, float) {}
