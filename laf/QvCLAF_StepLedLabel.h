#pragma once

#include "laf/QvCLAF_Base.h"

/** The step lights of the 16-step grid: a filled box in the background colour over a frame in the text
    colour. */
class QvCLAF_StepLedLabel : public QvCLAF_Base
{
public:
    QvCLAF_StepLedLabel();
    ~QvCLAF_StepLedLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepLedLabel)
};
