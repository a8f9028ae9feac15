/*
 * Fills the background and draws the rounded outline, in the unit's colour, that the subclasses
 * place.
 */
#include "gui/mod/QvTarvex_ModPanel_Base.h"

void QvTarvex_ModPanel_Base::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(unitColour(unitIndex).withAlpha(0.8f));
    g.drawRoundedRectangle(outline.toFloat(), 4.0f, 1.0f);
}
