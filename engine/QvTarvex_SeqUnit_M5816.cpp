#include "engine/QvTarvex_SeqUnit_M5816.h"

void QvTarvex_SeqUnit_M5816::processBlock(juce::MidiBuffer&, const juce::AudioBuffer<float>&,
                                          const juce::Array<int>&, int&, int, bool, int, int, bool,
                                          QvSoundingNotes&, QvRootScaleHandler&, int)
{
}

void QvTarvex_SeqUnit_M5816::parameterChanged(const juce::String& id, float value)
{
    juce::ignoreUnused(id, value);
    if (id == "m5816_resync")
        setResyncFlag(value);
}

void QvTarvex_SeqUnit_M5816::updateSnapshotStates(int, const juce::String&, float) {}
