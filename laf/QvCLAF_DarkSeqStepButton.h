#pragma once

#include "laf/QvCLAF_Base.h"

/** The Dark step buttons: a flat body and the text, brightened while hovered and off. */
class QvCLAF_DarkSeqStepButton : public QvCLAF_Base
{
public:
    QvCLAF_DarkSeqStepButton();
    ~QvCLAF_DarkSeqStepButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_DarkSeqStepButton)
};
