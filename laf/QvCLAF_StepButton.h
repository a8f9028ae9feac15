#pragma once

#include "laf/QvCLAF_Base.h"

/** The Step16 step-behaviour buttons ("x1" to "x4", "M", "S", "<", "R"): a flat body and the text, "<" drawn
    larger. */
class QvCLAF_StepButton : public QvCLAF_Base
{
public:
    QvCLAF_StepButton();
    ~QvCLAF_StepButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepButton)
};
