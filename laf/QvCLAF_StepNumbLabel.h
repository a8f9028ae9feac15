#pragma once

#include "laf/QvCLAF_Base.h"

/** The step numbers of the pattern chainer: the text and a faint frame in the text colour. */
class QvCLAF_StepNumbLabel : public QvCLAF_Base
{
public:
    QvCLAF_StepNumbLabel();
    ~QvCLAF_StepNumbLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepNumbLabel)
};
