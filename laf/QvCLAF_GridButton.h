#pragma once

#include "laf/QvCLAF_Base.h"

/** The cells of the 16-step grids: a rounded cell in the button or button-on colour, outlined while hovered.
 */
class QvCLAF_GridButton : public QvCLAF_Base
{
public:
    QvCLAF_GridButton();
    ~QvCLAF_GridButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_GridButton)
};
