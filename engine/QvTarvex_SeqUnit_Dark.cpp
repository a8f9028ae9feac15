#include "engine/QvTarvex_SeqUnit_Dark.h"

void QvTarvex_SeqUnit_Dark::processBlock(juce::MidiBuffer&, const juce::AudioBuffer<float>&,
                                         const juce::Array<int>&, int&, int, bool, int, int, bool,
                                         QvSoundingNotes&, QvRootScaleHandler&, int)
{
}

void QvTarvex_SeqUnit_Dark::parameterChanged(const juce::String& id, float value)
{
    juce::ignoreUnused(id, value);
    if (id == "dark_resync")
        setResyncFlag(value);
}

void QvTarvex_SeqUnit_Dark::updateSnapshotStates(int, const juce::String&, float) {}
