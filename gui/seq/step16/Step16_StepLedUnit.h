#pragma once

#include "gui/seq/common/QvTarvex_SeqPanel_StepLedUnit.h"

/** A Step16 running-step light: the whole cell filled in the light colour, brighter than the shared
    light when on. Message thread only. */
class Step16_StepLedUnit : public QvTarvex_SeqPanel_StepLedUnit
{
public:
    static constexpr float constructionAlpha = 0.25f, offAlpha = 0.18f;
    static juce::Colour onColour() { return seqPanelColor_.brighter(0.2f); }
    static juce::Colour offColour() { return seqPanelColor_.withAlpha(offAlpha); }

    Step16_StepLedUnit();

    void setLedState(bool on) override;
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_StepLedUnit)
};
