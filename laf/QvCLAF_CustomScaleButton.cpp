/*
 * Draws each key toggle entirely in the background pass: the rounded body in the button colour, a
 * brightened inner body while toggled on, and a hover outline. The text pass draws nothing.
 */
#include "laf/QvCLAF_CustomScaleButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_CustomScaleButton::QvCLAF_CustomScaleButton() = default;
QvCLAF_CustomScaleButton::~QvCLAF_CustomScaleButton() = default;

void QvCLAF_CustomScaleButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour&, bool isMouseOverButton, bool)
{
    const auto body = QvLafDraw::roundedBody(button);
    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    g.setColour(button.findColour(juce::TextButton::buttonColourId));
    g.fillPath(body);

    if (button.getToggleState())
    {
        const auto centre = body.getBounds().getCentre();
        g.setColour(on.brighter(0.3f));
        // The scale is taken about the body's centre, so a 20-pixel body gets a 17-pixel inner
        // body with a 1.5-pixel margin on each side.
        g.fillPath(body, juce::AffineTransform::scale(0.85f, 0.85f, centre.x, centre.y));
    }
    if (isMouseOverButton)
    {
        g.setColour(on.withAlpha(0.8f));
        g.strokePath(body, juce::PathStrokeType(1.0f));
    }
}

void QvCLAF_CustomScaleButton::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
