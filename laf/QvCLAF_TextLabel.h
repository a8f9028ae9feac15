#pragma once

#include "laf/QvCLAF_Base.h"

/** The row captions of the sequencer panels: the text only, centred. */
class QvCLAF_TextLabel : public QvCLAF_Base
{
public:
    QvCLAF_TextLabel();
    ~QvCLAF_TextLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_TextLabel)
};
