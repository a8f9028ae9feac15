/*
 * Paints the step-shift arrows. Both draw methods first call updateGeometry, which rebuilds the
 * arrow square and both triangles only when the painted button's width differs from the cached
 * one, so buttons of one width that share this look build them once. The background is only a
 * hover outline, and the text pass fills the triangle chosen by the button's text.
 */
#include "laf/QvCLAF_ArrowButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_ArrowButton::QvCLAF_ArrowButton() = default;
QvCLAF_ArrowButton::~QvCLAF_ArrowButton() = default;

void QvCLAF_ArrowButton::updateGeometry(const juce::Button& button)
{
    const int w = button.getWidth(), h = button.getHeight();
    // cachedWidth starts at 0, so the first paint of a button with a nonzero width builds the
    // paths.
    if (w == cachedWidth)
        return;

    cachedWidth = w;
    // A 30 by 20 button gives a side of 0.8 * 20 = 16, a 16 by 16 square centred at (15, 10).
    const auto side = 0.8f * (float)juce::jmin(w, h);
    arrowSquare =
        juce::Rectangle<float>(side, side).withCentre(button.getLocalBounds().toFloat().getCentre());
    const auto ax = arrowSquare.getX(), ay = arrowSquare.getY();

    leftArrow.clear();
    // The left arrow points at the middle of the square's left edge with its base on the right
    // edge; the right arrow mirrors it.
    leftArrow.addTriangle(ax, ay + side / 2, ax + side, ay, ax + side, ay + side);
    rightArrow.clear();
    rightArrow.addTriangle(ax, ay, ax + side, ay + side / 2, ax, ay + side);
}

void QvCLAF_ArrowButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool isMouseOverButton,
                                              bool)
{
    updateGeometry(button);
    if (isMouseOverButton)
    {
        g.setColour(backgroundColour.withAlpha(0.5f));
        g.strokePath(QvLafDraw::roundedBody(button), juce::PathStrokeType(1.0f));
    }
}

void QvCLAF_ArrowButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    updateGeometry(button);
    g.setColour(button.isDown() ? button.findColour(juce::TextButton::textColourOnId)
                                : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    const auto& text = button.getButtonText();
    // Any text other than "<" or ">" paints no arrow.
    if (text == "<")
        g.fillPath(leftArrow);
    else if (text == ">")
        g.fillPath(rightArrow);
}
