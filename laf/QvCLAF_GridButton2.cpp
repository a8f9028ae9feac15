/*
 * Splits each button into a framed label strip at the top, with the text in the on-text colour,
 * and a cell in the lower half. The cell is filled in the button colour and, when toggled,
 * overlaid with translucent on colour and an outline. Both areas are static functions of width and
 * height alone.
 */
#include "laf/QvCLAF_GridButton2.h"

#include "laf/QvLafDraw.h"

QvCLAF_GridButton2::QvCLAF_GridButton2() = default;
QvCLAF_GridButton2::~QvCLAF_GridButton2() = default;

juce::Rectangle<int> QvCLAF_GridButton2::cellFor(int w, int h)
{
    // For a 40×50 button: m = 1, t = (int)24.5 = 24, so the cell is {1, 24, 38, 26}.
    const int m = juce::jmax(1, juce::roundToInt(0.03f * (float)w));
    const int H = juce::jmax(0, h);
    const int t = juce::jmin(H, (int)(0.49f * (float)H));
    return {m, t, juce::jmax(0, w - 2 * m), H - t};
}

juce::Rectangle<int> QvCLAF_GridButton2::labelAreaFor(int w, int h)
{
    // For the same button: hh = 48, 0.65 × 48 truncates to 31, so the label is {1, 1, 38, 17},
    // ending above the cell at 24.
    const int hh = juce::jmax(0, h - 2);
    const int lh = hh - juce::jmin(hh, (int)(0.65f * (float)hh));
    return {1, 1, juce::jmax(0, w - 2), lh};
}

void QvCLAF_GridButton2::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool, bool)
{
    const auto cell = cellFor(button.getWidth(), button.getHeight()).toFloat();
    g.setColour(button.findColour(juce::TextButton::buttonColourId));
    g.fillRoundedRectangle(cell, 2.0f);

    if (button.getToggleState())
    {
        const auto on = button.findColour(juce::TextButton::buttonOnColourId);
        // The overlay sits at 40% alpha over the base fill, so the base colour still shows
        // through.
        g.setColour(on.withAlpha(0.4f));
        g.fillRoundedRectangle(cell, 2.0f);
        g.setColour(on);
        g.drawRoundedRectangle(cell, 2.0f, 1.0f);
    }
}

void QvCLAF_GridButton2::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto label = labelAreaFor(button.getWidth(), button.getHeight());
    // The font is 57% of the label height: 9.69 for a 17-pixel label.
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.57f * (float)label.getHeight()));
    g.setColour(button.findColour(juce::TextButton::textColourOnId));
    QvLafDraw::fittedText(g, button.getButtonText(), label);
    // The frame, in the off-text colour, is drawn after the text and over its edges.
    g.setColour(button.findColour(juce::TextButton::textColourOffId));
    g.drawRect(label, 1);
}
