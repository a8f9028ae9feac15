#include "engine/QvTarvex_SeqUnit_Hexa.h"

void QvTarvex_SeqUnit_Hexa::processBlock(juce::MidiBuffer&, const juce::AudioBuffer<float>&,
                                         const juce::Array<int>&, int&, int, bool, int, int, bool,
                                         QvSoundingNotes&, QvRootScaleHandler&, int)
{
}

void QvTarvex_SeqUnit_Hexa::parameterChanged(const juce::String& id, float value)
{
    juce::ignoreUnused(id, value);
}

void QvTarvex_SeqUnit_Hexa::updateSnapshotStates(int, const juce::String&, float) {}
