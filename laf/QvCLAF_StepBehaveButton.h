#pragma once

#include "laf/QvCLAF_Base.h"

/** The M5816 gate-action buttons: a flat body and, in place of the text "1", "2" or "3", a glyph of bars
    (one long bar, three short bars, one short bar on the left); any other value draws no glyph. */
class QvCLAF_StepBehaveButton : public QvCLAF_Base
{
public:
    QvCLAF_StepBehaveButton();
    ~QvCLAF_StepBehaveButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The bars of the glyph for a button of this size and text value. */
    static juce::Array<juce::Rectangle<int>> barsFor(int w, int h, int value);

private:
    juce::Rectangle<int> localBounds, work;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepBehaveButton)
};
