/*
 * Fills the whole cell with the light colour that setLedState picks, on or off; until the first
 * call it shows the construction colour.
 */
#include "gui/seq/step16/Step16_StepLedUnit.h"

Step16_StepLedUnit::Step16_StepLedUnit()
{
    ledColour = seqPanelColor_.withAlpha(constructionAlpha);
}

void Step16_StepLedUnit::setLedState(bool on)
{
    ledColour = on ? onColour() : offColour();
    repaint();
}

void Step16_StepLedUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(ledColour);
    g.fillRect(getLocalBounds());
}
