/*
 * Paints the On/Off value boxes: a background fill, a translucent bar proportional to the 0–1
 * value, the slider's name with the rounded percentage appended, and a frame that strengthens
 * while hovered or dragged.
 */
#include "laf/QvCLAF_OnOffNumbBox.h"

#include "laf/QvLafDraw.h"

QvCLAF_OnOffNumbBox::QvCLAF_OnOffNumbBox() = default;
QvCLAF_OnOffNumbBox::~QvCLAF_OnOffNumbBox() = default;

void QvCLAF_OnOffNumbBox::drawRotarySlider(juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const auto v = slider.getValue();
    const auto outline = slider.findColour(juce::Slider::textBoxOutlineColourId);

    g.fillAll(slider.findColour(juce::Slider::backgroundColourId));

    // For a width of 80 and v = 0.5 the bar is 40 px. Zero or negative widths skip the bar.
    const int barWidth = (int)((double)bounds.getWidth() * v);
    if (barWidth > 0)
    {
        g.setColour(outline.brighter(0.3f).withAlpha(0.25f));
        g.fillRect(bounds.withWidth(barWidth));
    }

    g.setColour(slider.findColour(juce::Slider::textBoxTextColourId));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", 0.57f * (float)bounds.getHeight()));
    // The number follows the name with no separator.
    QvLafDraw::fittedText(g, slider.getName() + juce::String(juce::roundToInt(v * 100.0)), bounds);

    // Frame alpha is 0.7 while hovered or dragged and 0.28 otherwise.
    g.setColour(outline.withAlpha(slider.isMouseOverOrDragging() ? 0.7f : 0.28f));
    g.drawRect(bounds, 1);
}
