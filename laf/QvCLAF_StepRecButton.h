#pragma once

#include "laf/QvCLAF_Base.h"

/** The step buttons of the step-record area: the step number on top and, below it, a rounded frame that shows
    "Waiting for Midi Note" while the button is toggled on. */
class QvCLAF_StepRecButton : public QvCLAF_Base
{
public:
    QvCLAF_StepRecButton();
    ~QvCLAF_StepRecButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The number area and waiting area of a button of this size. */
    static juce::Rectangle<int> numberAreaFor(int w, int h);
    static juce::Rectangle<int> waitingAreaFor(int w, int h);

private:
    juce::Rectangle<int> numberArea, waitingArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepRecButton)
};
