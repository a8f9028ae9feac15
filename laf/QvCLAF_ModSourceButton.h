#pragma once

#include "laf/QvCLAF_Base.h"

/** The matrix source switch: "Mod1" on the upper half and "Mod2" on the lower half; the half in the button-on
    colour ("Mod1" while off, "Mod2" while on) is the lit one. The button text is not drawn. */
class QvCLAF_ModSourceButton : public QvCLAF_Base
{
public:
    QvCLAF_ModSourceButton();
    ~QvCLAF_ModSourceButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_ModSourceButton)
};
