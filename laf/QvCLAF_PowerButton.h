#pragma once

#include "laf/QvCLAF_Base.h"

/** An on/off switch drawn as a power symbol (a ring open at the top and a bar) in the button or button-on
    colour; the button text is not drawn. */
class QvCLAF_PowerButton : public QvCLAF_Base
{
public:
    QvCLAF_PowerButton();
    ~QvCLAF_PowerButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_PowerButton)
};
