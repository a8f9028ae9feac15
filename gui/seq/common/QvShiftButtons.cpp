/*
 * Builds the "<" and ">" shift buttons on the given panel with one arrow look and colours from one
 * colour. They hold no parameter: a press only reaches the command listener, which tells them
 * apart by component ID. The destructor clears both look pointers.
 */
#include "gui/seq/common/QvShiftButtons.h"

#include "gui/QvTarvex_GuiCommon.h"

QvShiftButtons::QvShiftButtons(juce::Component& panel, juce::Button::Listener* commandListener,
                               juce::Colour colour)
{
    for (auto* b : {&left, &right})
    {
        panel.addAndMakeVisible(*b);
        b->addListener(commandListener);
        b->setLookAndFeel(&look);
        b->setColour(juce::TextButton::buttonColourId, colour);
        b->setColour(juce::TextButton::buttonOnColourId, QvTarvex_GuiCommon::mainBgColor_);
        b->setColour(juce::TextButton::textColourOffId, colour);
        b->setColour(juce::TextButton::textColourOnId, QvTarvex_GuiCommon::mainBgColor_);
    }
    // The command listener tells the two apart by these IDs, not by their text.
    left.setComponentID("shiftStepValues_left");
    left.setTooltip("shifting step values left");
    right.setComponentID("shiftStepValues_right");
    right.setTooltip("shifting step values right");
}

QvShiftButtons::~QvShiftButtons()
{
    for (auto* b : {&left, &right})
        b->setLookAndFeel(nullptr);
}

// Each panel measures the two areas itself.
void QvShiftButtons::setBounds(juce::Rectangle<int> leftArea, juce::Rectangle<int> rightArea)
{
    left.setBounds(leftArea);
    right.setBounds(rightArea);
}
