/*
 * Paints the number boxes: a filled background, the value formatted by textFor according to the
 * slider's name, and corner brackets while hovered or dragged. The brackets and their stroke width
 * are rebuilt only when the width changes.
 */
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvLookNames.h"

#include "laf/QvLafDraw.h"

QvCLAF_NumbBoxSlider::QvCLAF_NumbBoxSlider() = default;
QvCLAF_NumbBoxSlider::~QvCLAF_NumbBoxSlider() = default;

juce::String QvCLAF_NumbBoxSlider::textFor(const juce::String& name, double v)
{
    if (name == QvLookNames::step)
        return juce::String(juce::roundToInt(v) + 1);
    if (name == QvLookNames::velo)
        return juce::String(juce::roundToInt(v * 127.0));
    if (name == QvLookNames::gate || name == QvLookNames::accentLevel || name == QvLookNames::swing ||
        name == QvLookNames::smooth)
        return juce::String(juce::roundToInt(v * 100.0)) + "%";
    if (name == QvLookNames::transpose)
    {
        // The value is offset by 12, so 15 gives "+3 st", 12 gives "0 st" and 9 gives "-3 st". The
        // sign comes from String for negatives.
        const int n = juce::roundToInt(v) - 12;
        return (n > 0 ? "+" : "") + juce::String(n) + " st"; // whole semitones, as the engine transposes
    }
    // Any other name rounds the raw value and appends "%" without scaling.
    return juce::String(juce::roundToInt(v)) + "%";
}

void QvCLAF_NumbBoxSlider::drawRotarySlider(juce::Graphics& g, int, int, int width, int height, float, float,
                                            float, juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = slider.getLocalBounds();
        // Bracket size is 30% of the height, truncated; 20 px gives 6.
        brackets = QvLafDraw::cornerBrackets(localBounds.toFloat(),
                                             (float)(int)(0.3f * (float)localBounds.getHeight()));
        // Stroke width is 9% of the height with a minimum of 1 px; 20 px gives 1.8.
        bracketStrokeWidth = juce::jmax(0.09f * (float)height, 1.0f);
    }

    g.fillAll(slider.findColour(juce::Slider::backgroundColourId));
    g.setColour(slider.findColour(juce::Slider::textBoxTextColourId));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", (float)(int)(0.78f * (float)localBounds.getHeight())));
    QvLafDraw::fittedText(g, textFor(slider.getName(), slider.getValue()), localBounds);

    if (slider.isMouseOverOrDragging())
    {
        g.setColour(slider.findColour(juce::Slider::textBoxOutlineColourId));
        g.strokePath(brackets, juce::PathStrokeType(bracketStrokeWidth));
    }
}
