#pragma once

#include "gui/seq/common/QvTarvex_SeqPanel_StepLedUnit.h"

/** An M5816 running-step light: a small light with its step number at its right. Message thread only. */
class QvM5816_StepLedUnit : public QvTarvex_SeqPanel_StepLedUnit
{
public:
    /** index: the step (0..15) whose number the unit shows, plus one. */
    explicit QvM5816_StepLedUnit(int index);

    void paint(juce::Graphics& g) override;
    void calcGuiBaseStuff() override;

    juce::Rectangle<int> getLedRect() const { return ledRect; }
    juce::Rectangle<int> getNumberRect() const { return numberRect; }

private:
    const int index;
    juce::Rectangle<int> ledRect, numberRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_StepLedUnit)
};
