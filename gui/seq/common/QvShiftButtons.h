#pragma once

#include <JuceHeader.h>

#include "laf/QvCLAF_ArrowButton.h"

/** The "<" and ">" buttons that shift the shown engine's step values. Each engine panel owns one pair and
    places the two buttons itself (they sit side by side, but every panel measures them its own way). The
    buttons only carry the IDs "shiftStepValues_left/right" and report to the command listener (the
    editor). Message thread only. */
class QvShiftButtons
{
public:
    /** Adds both buttons to panel, drawn in colour. */
    QvShiftButtons(juce::Component& panel, juce::Button::Listener* commandListener, juce::Colour colour);
    ~QvShiftButtons();

    void setBounds(juce::Rectangle<int> leftArea, juce::Rectangle<int> rightArea);

private:
    QvCLAF_ArrowButton look;
    juce::TextButton left{"<"}, right{">"};

    JUCE_DECLARE_NON_COPYABLE(QvShiftButtons)
};
