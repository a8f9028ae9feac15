/*
 * Draws the modulation matrix's Min and Rng sliders as the name on the left and a percentage on
 * the right. drawRotarySlider recomputes the two areas only when the width changes, and uses the
 * stored bounds for its font sizes. textFor formats the value.
 */
#include "laf/QvCLAF_MinRangeSlider.h"

#include "laf/QvLafDraw.h"

QvCLAF_MinRangeSlider::QvCLAF_MinRangeSlider() = default;
QvCLAF_MinRangeSlider::~QvCLAF_MinRangeSlider() = default;

juce::String QvCLAF_MinRangeSlider::textFor(double value)
{
    // The value is scaled to a percentage, truncated toward zero and padded with zeros to three
    // characters. 0.057 gives "005", 0.5 gives "050" and 1.0 gives "100".
    return juce::String((int)(value * 100.0)).paddedLeft('0', 3);
}

void QvCLAF_MinRangeSlider::drawRotarySlider(juce::Graphics& g, int, int, int width, int, float, float, float,
                                             juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = slider.getLocalBounds();
        const int x = localBounds.getX(), y = localBounds.getY(), w = localBounds.getWidth();
        // The value side takes 52% of the width, truncated, and the name gets the rest. Width 50
        // gives L 26, a 24-wide name area, and a value area starting at x 25 that is also 24 wide.
        const int h = localBounds.getHeight(), L = (int)(0.52f * (float)w);
        nameArea = {x, y, w - L, h};
        valueArea = {x + w - L + 1, y, juce::jmax(L - 2, 0), h};
    }

    const bool hover = slider.isMouseOverOrDragging();
    const auto text = slider.findColour(juce::Slider::textBoxTextColourId);
    const auto h = (float)localBounds.getHeight();

    // On hover, the value area is filled in the text colour and the value is then drawn in black
    // over it.
    if (hover)
    {
        g.setColour(text);
        g.fillRect(valueArea);
    }

    // The name is drawn at 60% alpha of the text colour, in a slightly smaller font than the
    // value.
    g.setColour(text.withAlpha(0.6f));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", (float)(int)(0.65f * h)));
    QvLafDraw::fittedText(g, slider.getName() + ":", nameArea);

    g.setColour(hover ? juce::Colour(0xff000000) : text.withAlpha(1.0f));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", (float)(int)(0.7f * h)));
    QvLafDraw::fittedText(g, textFor(slider.getValue()), valueArea);
}
