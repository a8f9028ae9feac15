#pragma once

#include "laf/QvCLAF_Base.h"

/** The twelve custom-scale key toggles: a rounded body with a brighter inner body while toggled on. */
class QvCLAF_CustomScaleButton : public QvCLAF_Base
{
public:
    QvCLAF_CustomScaleButton();
    ~QvCLAF_CustomScaleButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_CustomScaleButton)
};
