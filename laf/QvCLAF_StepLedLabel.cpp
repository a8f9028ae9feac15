/*
 * Paints a grid step light: a 1 px frame in the text colour, then a fill of the whole label in the
 * background colour.
 */
#include "laf/QvCLAF_StepLedLabel.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepLedLabel::QvCLAF_StepLedLabel() = default;
QvCLAF_StepLedLabel::~QvCLAF_StepLedLabel() = default;

void QvCLAF_StepLedLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setColour(label.findColour(juce::Label::textColourId));
    g.drawRect(label.getLocalBounds(), 1);
    // Painted after the frame and over the full bounds, so the frame shows only where the
    // background colour is translucent.
    g.fillAll(label.findColour(juce::Label::backgroundColourId));
}
