#pragma once

#include "laf/QvCLAF_Base.h"

/** Parameter captions: a rounded outline in the background colour and the text centred. */
class QvCLAF_OutlinedParamLabel : public QvCLAF_Base
{
public:
    QvCLAF_OutlinedParamLabel();
    ~QvCLAF_OutlinedParamLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_OutlinedParamLabel)
};
