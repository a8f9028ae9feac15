/*
 * Draws an on/off switch as a power symbol in the button or button-on colour, with a hover frame.
 * The button text is suppressed by the empty drawButtonText.
 */
#include "laf/QvCLAF_PowerButton.h"

QvCLAF_PowerButton::QvCLAF_PowerButton() = default;
QvCLAF_PowerButton::~QvCLAF_PowerButton() = default;

void QvCLAF_PowerButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool isMouseOverButton, bool)
{
    const auto w = (float)button.getWidth(), h = (float)button.getHeight();
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));

    // A ring open at the top, then the bar through the gap.
    const auto r = 0.45f * w;
    juce::Path ring;
    // Angles run clockwise from twelve o'clock, so 0.2π to 1.8π leaves a gap at the top. The inner
    // proportion of 0.69 makes the ring 31% of the radius thick. The radius follows the width
    // only.
    ring.addPieSegment(0.5f * w - r, 0.5f * h - r, 2.0f * r, 2.0f * r, 0.2f * juce::MathConstants<float>::pi,
                       1.8f * juce::MathConstants<float>::pi, 0.69f);
    ring.closeSubPath();
    g.fillPath(ring);

    // The bar keeps the middle 10.6% of the width and the top 55% of the height. A 40 × 40 button
    // gives a bar 6 wide and 22 tall.
    auto bar = button.getLocalBounds();
    const int b = (int)(0.447f * w);
    bar.removeFromLeft(b);
    bar.removeFromRight(b);
    bar.removeFromBottom((int)(0.45f * h));
    g.fillRoundedRectangle(bar.toFloat(), 3.0f);

    if (isMouseOverButton)
    {
        // The hover frame uses the off colour darkened, whatever the toggle state.
        g.setColour(button.findColour(juce::TextButton::buttonColourId).darker(0.1f));
        g.drawRect(button.getLocalBounds(), 1);
    }
}

void QvCLAF_PowerButton::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
