/*
 * Draws a rotary slider as an arc over the full range and a dot at the value. Geometry, arc and
 * colours are rebuilt only when width or height changes, and the rotary angles passed at that
 * paint stay baked into the arc.
 */
#include "laf/QvCLAF_HexaKnob.h"

QvCLAF_HexaKnob::QvCLAF_HexaKnob() = default;
QvCLAF_HexaKnob::~QvCLAF_HexaKnob() = default;

void QvCLAF_HexaKnob::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                       juce::Slider& slider)
{
    if (width != cachedWidth || height != cachedHeight)
    {
        cachedWidth = width;
        cachedHeight = height;
        // Colours are taken with the geometry: a changed colour shows after the next size change.
        outlineColour = slider.findColour(juce::Slider::rotarySliderOutlineColourId);
        fillColour = slider.findColour(juce::Slider::rotarySliderFillColourId);
        // A 10-pixel inset each side. A 60×60 slider gives a 40×40 area, radius 20, line width
        // min(3.6, 2) = 2, arc radius 19 and an 8-pixel dot.
        innerBounds = {(float)x + 10.0f, (float)y + 10.0f, (float)juce::jmax(width - 20, 0),
                       (float)juce::jmax(height - 20, 0)};
        radius = 0.5f * juce::jmin(innerBounds.getWidth(), innerBounds.getHeight());
        lineWidth = juce::jmin(0.18f * radius, 2.0f);
        arcRadius = radius - 0.5f * lineWidth;
        dotSize = 4.0f * lineWidth;
        arc.clear();
        // An angle change without a size change keeps the old arc.
        arc.addCentredArc(innerBounds.getCentreX(), innerBounds.getCentreY(), arcRadius, arcRadius, 0.0f,
                          rotaryStartAngle, rotaryEndAngle, true);
    }

    // The arc shows at 0.8 alpha while hovered or dragged, 0.25 otherwise.
    g.setColour(outlineColour.withAlpha(slider.isMouseOverOrDragging() ? 0.8f : 0.25f));
    g.strokePath(
        arc, juce::PathStrokeType(lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // sliderPos is a 0-to-1 proportion of the range, and rotary angles count clockwise from the
    // top, so subtracting half pi moves to cos/sin angles counted from the right. With start -2.5,
    // end 2.5 and sliderPos 0.5, the angle is -π/2 and the dot sits straight above the centre.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle) -
                       juce::MathConstants<float>::halfPi;
    const auto dot = innerBounds.getCentre() +
                     juce::Point<float>(arcRadius * std::cos(angle), arcRadius * std::sin(angle));
    g.setColour(fillColour);
    g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize).withCentre(dot));
}
