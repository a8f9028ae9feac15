#pragma once

#include "laf/QvCLAF_Base.h"

/** The Step16 lock toggles: the constant text "LOCK", lit while toggled on, and corner marks while hovered.
 */
class QvCLAF_LockButton2 : public QvCLAF_Base
{
public:
    QvCLAF_LockButton2();
    ~QvCLAF_LockButton2() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    juce::Rectangle<int> localBounds;
    juce::Path cornerMarks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_LockButton2)
};
