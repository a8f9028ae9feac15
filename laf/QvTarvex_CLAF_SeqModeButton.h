#pragma once

#include "laf/QvCLAF_Base.h"

/** The sequencer-type selector buttons: only the toggled button gets a faint fill between two vertical bars;
    the text is brightened while hovered and off. */
class QvTarvex_CLAF_SeqModeButton : public QvCLAF_Base
{
public:
    QvTarvex_CLAF_SeqModeButton();
    ~QvTarvex_CLAF_SeqModeButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_CLAF_SeqModeButton)
};
