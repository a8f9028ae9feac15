/*
 * Draws one running-step light: a rounded LED in ledColour on the left and the step number, index
 * + 1, to its right. calcGuiBaseStuff computes ledRect, its outline path and numberRect from the
 * unit size, and paint uses all three, so the calculation must run before painting.
 */
#include "gui/seq/m5816/QvM5816_StepLedUnit.h"

QvM5816_StepLedUnit::QvM5816_StepLedUnit(int i)
    : index(i)
{
}

void QvM5816_StepLedUnit::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // The inner rectangle leaves a one-pixel border on each side and never has a negative size.
    const auto inner = juce::Rectangle<int>(1, 1, juce::jmax(0, w - 2), juce::jmax(0, h - 2));
    // Example w 50, h 20: inner is 48 wide, cut 4, w1 44, so ledRect is {5, 1, 18, 18}. right is
    // 46 and left 24, so numberRect is 22 - 3 = 19 wide.
    const int cut = (int)(0.1f * (float)inner.getWidth());
    const int w1 = inner.getWidth() - cut;
    ledRect = {inner.getX() + cut, inner.getY(), w1 - (int)(0.6f * (float)w1), inner.getHeight()};
    ledOutline.clear();
    ledOutline.addRoundedRectangle(ledRect.toFloat(), 2.0f);

    const int right = (int)(0.93f * (float)w);
    // jmin stops the number rectangle from starting past its right end when the LED reaches beyond
    // 93% of the width.
    const int left = juce::jmin(ledRect.getRight() + 1, right);
    const int width = right - left;
    numberRect = {left, ledRect.getY(), width - (int)(0.15f * (float)width), ledRect.getHeight()};
}

void QvM5816_StepLedUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.3f));
    g.strokePath(ledOutline, juce::PathStrokeType(1.0f));
    // The fill goes over the faint outline stroke, so the stroke only shows where the fill colour
    // is transparent.
    g.setColour(ledColour);
    g.fillPath(ledOutline);

    g.setColour(seqPanelColor_.withAlpha(0.95f));
    g.setFont(
        juce::Font("Robot Bold", (float)(int)(1.35f * (float)numberRect.getHeight()), juce::Font::bold));
    g.drawFittedText(juce::String(index + 1), numberRect, juce::Justification::right, 1, 0.3f);
}
