/*
 * Sets up the Step16 lock row. Each cell becomes a toggle that flips on click, in full panel
 * colour when on and a quarter-alpha tint when off, above a 2 pixel bottom inset.
 */
#include "gui/seq/step16/Step16_LockButtonx16.h"
#include "laf/QvCLAF_LockButton2.h"

const juce::String Step16_LockButtonx16::tooltip{
    "when lock is active, that step will ignore randomize/clear action"};

Step16_LockButtonx16::Step16_LockButtonx16()
{
    setCellLook<QvCLAF_LockButton2>();
    setCellTooltip(tooltip);
    setBottomInset(2);
    const auto c = seqPanelColor_;
    for (auto& b : cells)
    {
        b->setClickingTogglesState(true);
        b->setTooltip(tooltip);
        b->setColour(juce::TextButton::buttonOnColourId, c);
        b->setColour(juce::TextButton::buttonColourId, c.withAlpha(0.25f));
        b->setColour(juce::TextButton::textColourOnId, c.brighter(0.2f));
        b->setColour(juce::TextButton::textColourOffId, c.withAlpha(0.25f));
    }
}
