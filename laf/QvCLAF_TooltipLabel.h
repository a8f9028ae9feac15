#pragma once

#include "laf/QvCLAF_Base.h"

/** The tooltip line of the header bar: the text only, with the label's own justification. */
class QvCLAF_TooltipLabel : public QvCLAF_Base
{
public:
    QvCLAF_TooltipLabel();
    ~QvCLAF_TooltipLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_TooltipLabel)
};
