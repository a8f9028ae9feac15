/*
 * A single light. The constructor sets its starting colour, setLedState switches it between full
 * and dim colour and repaints, calcGuiBaseStuff rebuilds the rounded outline on resize, and paint
 * strokes and fills that outline.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedUnit.h"

QvTarvex_SeqPanel_StepLedUnit::QvTarvex_SeqPanel_StepLedUnit()
    : ledColour(seqPanelColor_.withAlpha(constructionAlpha))
{
    setOpaque(true);
}

QvTarvex_SeqPanel_StepLedUnit::~QvTarvex_SeqPanel_StepLedUnit() = default;

void QvTarvex_SeqPanel_StepLedUnit::setLedState(bool on)
{
    // Off keeps the hue and lowers the alpha to offAlpha.
    ledColour = on ? seqPanelColor_ : seqPanelColor_.withAlpha(offAlpha);
    repaint();
}

void QvTarvex_SeqPanel_StepLedUnit::calcGuiBaseStuff()
{
    unitBounds = getLocalBounds();
    const int w = unitBounds.getWidth(), h = unitBounds.getHeight();
    // The side margin is 10% of the width and at least 1 px, with 1 px at top and bottom. Example:
    // w = 30 gives a bar from x = 3, 24 wide.
    const int m = juce::jmax(1, juce::roundToInt(0.1f * (float)w));
    ledOutline.clear();
    ledOutline.addRoundedRectangle((float)(unitBounds.getX() + m), (float)(unitBounds.getY() + 1),
                                   (float)juce::jmax(0, w - 2 * m), (float)juce::jmax(0, h - 2), 3.0f, 3.0f);
}

void QvTarvex_SeqPanel_StepLedUnit::resized()
{
    calcGuiBaseStuff();
}

void QvTarvex_SeqPanel_StepLedUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.3f));
    // The fill is drawn after the stroke and covers the stroke's inner half.
    g.strokePath(ledOutline, juce::PathStrokeType(1.0f));
    g.setColour(ledColour);
    g.fillPath(ledOutline);
}
