#pragma once

#include "laf/QvCLAF_Base.h"

/** The "R" randomize and "C" clear buttons of the sequencer lanes: a faint frame at rest, filled while held
    down. */
class QvCLAF_RndRstButton : public QvCLAF_Base
{
public:
    QvCLAF_RndRstButton();
    ~QvCLAF_RndRstButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_RndRstButton)
};
