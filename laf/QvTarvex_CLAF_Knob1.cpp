/*
 * Supplies the captioned knob's size key, placement and caption to the shared knob drawing. The
 * geometry is rebuilt only when the width changes. The knob sits in the lower part of the slider
 * and the name goes in the top fifth of the slider's bounds.
 */
#include "laf/QvTarvex_CLAF_Knob1.h"

#include "laf/QvLafDraw.h"

QvTarvex_CLAF_Knob1::QvTarvex_CLAF_Knob1() = default;
QvTarvex_CLAF_Knob1::~QvTarvex_CLAF_Knob1() = default;

bool QvTarvex_CLAF_Knob1::sizeKeyChanged(int width, int)
{
    if (width == cachedWidth)
        return false;
    cachedWidth = width;
    return true;
}

void QvTarvex_CLAF_Knob1::placeKnob(int x, int y, int width, int height)
{
    // The radius is 0.37 of the height and the centre sits 62% down: for a 100-pixel height the
    // radius is 37 and the centre is at y + 62, so the knob spans y + 25 to y + 99.
    radius = 0.74f * (float)height * 0.5f;
    centreX = (float)x + 0.5f * (float)width;
    centreY = (float)y + 0.62f * (float)height;
}

juce::Rectangle<int> QvTarvex_CLAF_Knob1::captionAreaFor(juce::Rectangle<int> localBounds)
{
    // The caption keeps the top fifth by trimming 80% from the bottom: a 50-pixel slider keeps its
    // top 10 pixels.
    const int cut = juce::jmin(localBounds.getHeight(), (int)(0.8f * (float)localBounds.getHeight()));
    return localBounds.withTrimmedBottom(cut);
}

void QvTarvex_CLAF_Knob1::drawExtras(juce::Graphics& g, juce::Slider& slider)
{
    // localBounds is the base class's copy from the last rebuild.
    drawParamLabel(g, captionAreaFor(localBounds), slider.getName(),
                   slider.findColour(juce::Slider::textBoxTextColourId));
}

void QvTarvex_CLAF_Knob1::drawParamLabel(juce::Graphics& g, juce::Rectangle<int> area, juce::String text,
                                         juce::Colour colour)
{
    g.setFont(QvLafDraw::aliasFont("Robot SemiBold", 0.8f * (float)area.getHeight()));
    g.setColour(colour);
    QvLafDraw::fittedText(g, text, area);
}
