/*
 * Draws a rotary knob from geometry cached in the look object: a fixed ring over 1.3π to 2.7π, a
 * body disc, a pointer bar, corner brackets and a value arc. drawRotarySlider asks the subclass
 * through sizeKeyChanged whether to rebuild. If so, placeKnob sets the radius and centre first,
 * and rebuild then derives the ring, brackets, disc and pointer size from them, so that order must
 * hold. drawExtras lets a subclass draw on top last.
 */
#include "laf/QvTarvex_CLAF_KnobBase.h"

#include "laf/QvLafDraw.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The stroke outline replaces the centre-line arc in the same Path, with round caps, so callers
// fill the result rather than stroke it.
juce::Path strokedArc(float cx, float cy, float r, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc(cx, cy, r, r, 0.0f, from, to, true);
    juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(arc, arc, {}, 1.0f);
    return arc;
}
} // namespace

QvTarvex_CLAF_KnobBase::QvTarvex_CLAF_KnobBase() = default;
QvTarvex_CLAF_KnobBase::~QvTarvex_CLAF_KnobBase() = default;

void QvTarvex_CLAF_KnobBase::rebuild(int width, juce::Slider& slider)
{
    localBounds = slider.getLocalBounds();
    side = 2.0f * radius;
    // The ring's thickness scales with the width passed in: about 6.5 pixels for a 60-pixel
    // slider.
    ring = strokedArc(centreX, centreY, 0.9f * radius, 1.3f * pi, 2.7f * pi, 0.108f * (float)width);
    brackets =
        QvLafDraw::cornerBrackets(localBounds.toFloat(), (float)(int)(0.14f * (float)localBounds.getWidth()));

    // The disc's diameter is the ring's bounding width less twice a margin of 20% of the slider
    // width (at least 1), floored at 0: a ring 50 wide on a 60-pixel slider gives 50 − 24 = 26.
    const auto d =
        juce::jmax(0.0f, ring.getBounds().getWidth() -
                             2.0f * (float)juce::jmax((int)(0.2f * (float)localBounds.getWidth()), 1));
    bodyCircle = juce::Rectangle<float>(d, d).withCentre({centreX, centreY});
    pointerLength = 0.65f * radius;
    pointerWidth = 0.12f * side;
}

void QvTarvex_CLAF_KnobBase::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                              float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                              juce::Slider& slider)
{
    if (sizeKeyChanged(width, height))
    {
        placeKnob(x, y, width, height);
        rebuild(width, slider);
    }

    // With angles 1.3π and 2.7π, sliderPos 0.5 gives 2π, which points straight up.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // A disabled slider never shows the hover style.
    const bool hover = slider.isMouseOverOrDragging() && slider.isEnabled();
    const auto track = slider.findColour(juce::Slider::trackColourId);

    juce::Path pointer;
    // The bar is built around the origin, from 0.33 of the radius above it to 0.32 below, then
    // rotated by the value angle and moved to the centre.
    pointer.addRoundedRectangle(-0.5f * pointerWidth, -0.33f * radius, pointerWidth, pointerLength, 4.0f);
    pointer.applyTransform(juce::AffineTransform::rotation(angle).translated(centreX, centreY));

    if (hover)
    {
        g.setColour(slider.findColour(juce::Slider::textBoxHighlightColourId));
        g.strokePath(brackets, juce::PathStrokeType(1.0f));
        g.setColour(slider.findColour(juce::Slider::textBoxOutlineColourId));
        g.fillPath(ring);
        g.setColour(track.withAlpha(0.7f));
        g.fillEllipse(bodyCircle);
        g.setColour(juce::Colour(0xff111111));
        g.fillPath(pointer);
    }
    else
    {
        g.setColour(slider.findColour(juce::Slider::textBoxOutlineColourId));
        g.fillPath(ring);
        // Off hover, the disc is only outlined and the pointer only stroked, both in the track
        // colour at 0.2 alpha.
        g.setColour(track.withAlpha(0.2f));
        g.drawEllipse(bodyCircle, 1.0f);
        g.strokePath(pointer, juce::PathStrokeType(1.0f));
    }

    g.setColour(track);
    // The value arc is rebuilt on every paint from the start angle to the value angle, with the
    // ring's radius and thickness, so it lies over the ring.
    g.fillPath(strokedArc(centreX, centreY, 0.9f * radius, rotaryStartAngle, angle, 0.108f * (float)width));

    // Subclass additions are drawn last, over the knob.
    drawExtras(g, slider);
}
