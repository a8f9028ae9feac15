/*
 * Supplies the captionless knob's size key and placement, so the geometry is rebuilt whenever the
 * width or height changes.
 */
#include "laf/QvTarvex_CLAF_Knob2.h"

QvTarvex_CLAF_Knob2::QvTarvex_CLAF_Knob2() = default;
QvTarvex_CLAF_Knob2::~QvTarvex_CLAF_Knob2() = default;

bool QvTarvex_CLAF_Knob2::sizeKeyChanged(int width, int height)
{
    if (width == cachedWidth && height == cachedHeight)
        return false;
    cachedWidth = width;
    cachedHeight = height;
    return true;
}

void QvTarvex_CLAF_Knob2::placeKnob(int x, int y, int width, int height)
{
    // The knob is centred, with a radius two pixels short of half the smaller side: a 40×30 slider
    // gives 13.
    radius = (float)(juce::jmin(width / 2, height / 2) - 2);
    centreX = (float)x + 0.5f * (float)width;
    centreY = (float)y + 0.5f * (float)height;
}
