/*
 * Draws grid cells as rounded rectangles in the on or off colour by toggle state, outlined in the
 * on colour while hovered; no text is drawn.
 */
#include "laf/QvCLAF_GridButton.h"

QvCLAF_GridButton::QvCLAF_GridButton() = default;
QvCLAF_GridButton::~QvCLAF_GridButton() = default;

void QvCLAF_GridButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool isMouseOverButton, bool)
{
    const int w = button.getWidth(), h = button.getHeight();
    // A side margin of 3% of the width, at least 1 pixel: width 40 gives 1, width 100 gives 3. The
    // cell keeps the full height.
    const int m = juce::jmax(1, juce::roundToInt(0.03f * (float)w));
    const juce::Rectangle<float> cell((float)m, 0.0f, (float)juce::jmax(0, w - 2 * m),
                                      (float)juce::jmax(0, h));
    const auto on = button.findColour(juce::TextButton::buttonOnColourId);

    g.setColour(button.getToggleState() ? on : button.findColour(juce::TextButton::buttonColourId));
    g.fillRoundedRectangle(cell, 2.0f);
    if (isMouseOverButton)
    {
        g.setColour(on);
        g.drawRoundedRectangle(cell, 2.0f, 1.0f);
    }
}

// Left empty so the button text never shows.
void QvCLAF_GridButton::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
