#pragma once

#include "laf/QvCLAF_Base.h"

/** The two-way page switch: "PTTRN" on the upper half and "MIDI" on the lower half; the half filled with the
    button-on colour ("PTTRN" while off, "MIDI" while on) has its text in the text-on colour. */
class QvCLAF_PatternMidiButton : public QvCLAF_Base
{
public:
    QvCLAF_PatternMidiButton();
    ~QvCLAF_PatternMidiButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    juce::Rectangle<int> topArea, bottomArea;
    bool toggled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_PatternMidiButton)
};
