/*
 * Draws a vertical slider as a background rectangle, a thin horizontal bar whose position follows
 * the value, and the slider's name near the top. The rectangles are members of the look, rebuilt
 * in drawLinearSlider only when the width changes. drawLinearSliderBackground fills the stored
 * background rectangle, so it shows the last geometry built. While hovered, the bar is outlined
 * instead of filled and drawLinearSlider does not repaint the background.
 */
#include "laf/QvCLAF_VerticalSlider.h"

#include "laf/QvLafDraw.h"

QvCLAF_VerticalSlider::QvCLAF_VerticalSlider() = default;
QvCLAF_VerticalSlider::~QvCLAF_VerticalSlider() = default;

int QvCLAF_VerticalSlider::barTopFor(float sliderPos, int trackHeight) const
{
    // trackHeight is clamped to at least 1 so the division is always defined.
    const auto H = (float)juce::jmax(1, trackHeight);
    // The centre maps sliderPos from [0, H] onto [b, H − b]: with H = 100 and b = 4, sliderPos 50
    // gives 4 + 50 × 92 / 100 = 50, and half the bar's height is then subtracted to get its top.
    const auto b = barHalfHeight;
    // The bar's centre follows the value while the bar stays inside the slider.
    return (int)(b + sliderPos * (H - 2.0f * b) / H) - (int)(0.5f * (float)barRect.getHeight());
}

void QvCLAF_VerticalSlider::drawLinearSlider(juce::Graphics& g, int, int, int width, int height,
                                             float sliderPos, float, float, juce::Slider::SliderStyle,
                                             juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = slider.getLocalBounds();
        backgroundRect = localBounds;
        const int x = localBounds.getX(), y = localBounds.getY(), w = localBounds.getWidth();
        const int h = localBounds.getHeight(), m = (int)(0.09f * (float)w);
        // The name band starts 8% down and is 20% of the height. The bar is 8.5% tall and inset by
        // 9% of the width on each side, so a 100×200 slider gets a 17-pixel bar 82 pixels wide.
        nameRect = {x, (int)(0.08f * (float)h), w, (int)(0.2f * (float)h)};
        barRect = {x + m, y, juce::jmax(w - 2 * m, 0), (int)(0.085f * (float)h)};
        // This is half the bar height, truncated: 8 for a 17-pixel bar.
        barHalfHeight = (float)(int)(0.5f * (float)barRect.getHeight());
    }

    const bool hover = slider.isMouseOverOrDragging();
    if (!hover)
    {
        g.setColour(slider.findColour(juce::Slider::backgroundColourId));
        g.fillRect(backgroundRect);
    }

    // Only the bar's y changes on each paint; its x, width and height stay as built.
    const auto bar = barRect.withY(barTopFor(sliderPos, height));
    g.setColour(slider.findColour(juce::Slider::trackColourId));
    if (hover)
        g.drawRect(bar, 1);
    else
        g.fillRect(bar);

    g.setColour(slider.findColour(juce::Slider::textBoxTextColourId));
    g.setFont(QvLafDraw::aliasFont("Robot Bold Italic", 0.93f * (float)nameRect.getHeight()));
    QvLafDraw::fittedText(g, slider.getName(), nameRect);
}

// Fills the rectangle that drawLinearSlider stores; until that method has run with a nonzero
// width, the rectangle is empty.
void QvCLAF_VerticalSlider::drawLinearSliderBackground(juce::Graphics& g, int, int, int, int, float, float,
                                                       float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.setColour(slider.findColour(juce::Slider::backgroundColourId));
    g.fillRect(backgroundRect);
}
