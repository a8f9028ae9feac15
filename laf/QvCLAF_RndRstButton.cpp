/*
 * Paints the lane randomize and clear buttons: a 1 px frame inset by one pixel, filled while
 * pressed, with bold text that switches to the text-on colour while held.
 */
#include "laf/QvCLAF_RndRstButton.h"

#include "laf/QvLafDraw.h"

namespace
{
// Inset by 1 px on every side, clamped so tiny buttons give an empty rectangle, not a negative
// one.
juce::Rectangle<int> innerOf(const juce::Button& b)
{
    return {1, 1, juce::jmax(0, b.getWidth() - 2), juce::jmax(0, b.getHeight() - 2)};
}
} // namespace

QvCLAF_RndRstButton::QvCLAF_RndRstButton() = default;
QvCLAF_RndRstButton::~QvCLAF_RndRstButton() = default;

void QvCLAF_RndRstButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool isMouseOverButton, bool isButtonDown)
{
    const auto inner = innerOf(button);
    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    if (isButtonDown)
    {
        g.setColour(on);
        g.fillRect(inner);
    }
    // The frame is nearly opaque while hovered and faint otherwise.
    g.setColour(on.withAlpha(isMouseOverButton ? 0.9f : 0.3f));
    g.drawRect(inner, 1);
}

void QvCLAF_RndRstButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Font is 80% of the smaller side, rounded to whole pixels; a 20 × 24 button gets 16.
    const auto size = (float)juce::jmin(button.getWidth(), button.getHeight());
    g.setFont(QvLafDraw::aliasFont("Robot Bold", (float)juce::roundToInt(0.8f * size)));
    // Reads the button's own down state rather than the parameter, matching the fill drawn in the
    // background.
    g.setColour(button.findColour(button.isDown() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId));
    QvLafDraw::fittedText(g, button.getButtonText(), innerOf(button));
}
