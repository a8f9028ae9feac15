#pragma once

#include "engine/QvSeqUnitBase.h"

/** The unit that plays while "seqtype" is 3. For now it plays nothing and leaves the shown step as the
    clock reports it; the engine already switches to it, resets it and forwards every parameter to it.
    It takes its resync button ("step16_resync") already.
*/
class QvTarvex_SeqUnit_Step16 : public QvSeqUnitBase
{
public:
    QvTarvex_SeqUnit_Step16() = default;
    ~QvTarvex_SeqUnit_Step16() override = default;

    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;
    void parameterChanged(const juce::String& id, float value) override;
    void updateSnapshotStates(int pattern, const juce::String& id, float value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_Step16)
};
