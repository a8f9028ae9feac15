/*
 * Paints the gate-action buttons as a flat body with a bar glyph chosen by the button text's
 * integer value. drawButtonBackground stores the bounds that drawButtonText then uses. barsFor is
 * static and computes the glyph from a size and value alone.
 */
#include "laf/QvCLAF_StepBehaveButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepBehaveButton::QvCLAF_StepBehaveButton() = default;
QvCLAF_StepBehaveButton::~QvCLAF_StepBehaveButton() = default;

juce::Array<juce::Rectangle<int>> QvCLAF_StepBehaveButton::barsFor(int w, int h, int value)
{
    // Bar height is 28% of h, centred vertically; for h = 30, bh = 8 and y = 11.
    const int bh = (int)(0.28f * (float)h);
    const int y = h / 2 - bh / 2;
    auto centred = [&](int width) { return juce::Rectangle<int>(w / 2 - width / 2, y, width, bh); };

    switch (value)
    {
        // For w = 50: one bar 37 wide at x = 7.
        case 1:
            return {centred((int)(0.75f * (float)w))};
        case 2:
        {
            // For w = 50: bw = 9 and shift = 15, so three bars start at 6, 21 and 36.
            const int bw = (int)(0.192f * (float)w);
            const auto mid = centred(bw);
            const int shift = bw + (int)(0.12f * (float)w);
            return {mid.translated(-shift, 0), mid, mid.translated(shift, 0)};
        }
        case 3:
            // For w = 50: a single bar 10 wide at x = 7.
            return {juce::Rectangle<int>((int)(0.15f * (float)w), y, (int)(0.21f * (float)w), bh)};
        default:
            return {};
    }
}

void QvCLAF_StepBehaveButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour,
                                                   bool isMouseOverButton, bool isButtonDown)
{
    QvLafDraw::flatBackground(g, button, backgroundColour, isMouseOverButton, isButtonDown, 0.7f);
    // Kept for drawButtonText, which runs after the background in the same paint.
    localBounds = button.getLocalBounds();
}

void QvCLAF_StepBehaveButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));
    for (const auto& bar :
         barsFor(localBounds.getWidth(), localBounds.getHeight(), button.getButtonText().getIntValue()))
    {
        work = bar;
        g.fillRect(work);
    }
}
