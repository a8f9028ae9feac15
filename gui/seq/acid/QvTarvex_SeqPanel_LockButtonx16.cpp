/*
 * Sets up the 16 lock toggles: one shared lock look, one tooltip for attachments and buttons, a
 * 2-pixel bottom inset, and on and off colours from the panel colour.
 */
#include "gui/seq/acid/QvTarvex_SeqPanel_LockButtonx16.h"
#include "laf/QvCLAF_LockButton.h"

const juce::String QvTarvex_SeqPanel_LockButtonx16::tooltip{
    "when lock is active, that step will ignore randomize/clear action"};

QvTarvex_SeqPanel_LockButtonx16::QvTarvex_SeqPanel_LockButtonx16()
{
    setCellLook<QvCLAF_LockButton>();
    setCellTooltip(tooltip);
    setBottomInset(2);
    for (auto& button : cells)
    {
        // Each click flips the button's own state.
        button->setClickingTogglesState(true);
        button->setTooltip(tooltip);
        button->setColour(juce::TextButton::buttonOnColourId, seqPanelColor_);
        button->setColour(juce::TextButton::buttonColourId, seqPanelColor_.withAlpha(0.25f));
    }
}
