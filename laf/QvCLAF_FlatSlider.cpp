/*
 * Draws a step as a bar from the value position down to the bottom of the slider area, inset at
 * both sides.
 */
#include "laf/QvCLAF_FlatSlider.h"

QvCLAF_FlatSlider::QvCLAF_FlatSlider() = default;
QvCLAF_FlatSlider::~QvCLAF_FlatSlider() = default;

void QvCLAF_FlatSlider::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float, float, juce::Slider::SliderStyle,
                                         juce::Slider& slider)
{
    // A half-pixel offset and one pixel less width; the bar spans 10% to 90% of that: width 41
    // gives a bar 32 wide, starting 4.5 pixels in.
    const auto X = (float)x + 0.5f, W = (float)width - 1.0f;
    const juce::Rectangle<float> bar(X + 0.1f * W, sliderPos, juce::jmax(W - 0.2f * W, 0.0f),
                                     juce::jmax((float)(y + height) - sliderPos, 0.0f));
    const auto track = slider.findColour(juce::Slider::trackColourId);

    // A faint fill goes down first, then the full track colour over the same rectangle.
    g.setColour(track.withAlpha(0.05f));
    g.fillRect(bar);
    g.setColour(track);
    g.fillRect(bar);

    if (slider.getValue() == 0.0) // a zero value still shows
        g.drawLine(bar.getX(), sliderPos, bar.getRight(), sliderPos, 1.0f);
}
