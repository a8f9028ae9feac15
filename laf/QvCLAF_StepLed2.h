#pragma once

#include "laf/QvCLAF_Base.h"

/** The running-step lights of the Step16 panel: the whole label filled in the text colour. */
class QvCLAF_StepLed2 : public QvCLAF_Base
{
public:
    QvCLAF_StepLed2();
    ~QvCLAF_StepLed2() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepLed2)
};
