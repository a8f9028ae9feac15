#include "laf/QvCLAF_HexaSlider.h"

QvCLAF_HexaSlider::QvCLAF_HexaSlider() = default;
QvCLAF_HexaSlider::~QvCLAF_HexaSlider() = default;

namespace
{
// The share of the slider above the column. Capped at 1: a column below the slider is cut off anyway, and the
// cap keeps the pixel arithmetic in range for any value.
float emptyShare(double value)
{
    return juce::jlimit(0.0f, 1.0f, 1.0f - (float)value);
}
} // namespace

juce::Rectangle<int> QvCLAF_HexaSlider::columnFor(double value) const
{
    const auto f = emptyShare(value);
    // The column keeps its full height; what lies below the slider is cut off.
    return columnRect.withY((int)((float)localBounds.getHeight() * f)).getIntersection(localBounds);
}

juce::Rectangle<int> QvCLAF_HexaSlider::thumbFor(double value) const
{
    const auto f = emptyShare(value);
    const int columnTop = (int)((float)localBounds.getHeight() * f);
    return thumbRect.withY(juce::jmin(columnTop, columnRect.getHeight() - thumbRect.getHeight()));
}

void QvCLAF_HexaSlider::drawLinearSlider(juce::Graphics& g, int, int, int width, int height, float, float,
                                         float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (width != cachedWidth || height != cachedHeight)
    {
        cachedWidth = width;
        cachedHeight = height;
        localBounds = slider.getLocalBounds();
        const int x = localBounds.getX(), y = localBounds.getY(), w = localBounds.getWidth();
        const int h = localBounds.getHeight(), m = (int)(0.13f * (float)w);
        columnRect = {x + m, y, juce::jmax(w - 2 * m, 0), h};
        thumbRect = {x + m, y, juce::jmax(w - 2 * m, 0), (int)(0.035f * (float)h)};
        // Taken with the geometry: a changed thumb colour shows after the next size change.
        thumbColour = slider.findColour(juce::Slider::thumbColourId);
    }

    const auto v = slider.getValue();
    g.setColour(slider.findColour(juce::Slider::trackColourId));
    g.fillRect(columnFor(v));
    g.setColour(thumbColour.withAlpha(slider.isMouseButtonDown() ? 1.0f : 0.8f));
    g.fillRect(thumbFor(v));
}

void QvCLAF_HexaSlider::drawLinearSliderBackground(juce::Graphics&, int, int, int, int, float, float, float,
                                                   juce::Slider::SliderStyle, juce::Slider&)
{
}
