/*
 * Paints a running-step light as an outer ring and an inner disc, both outlined in the background
 * colour, with the disc filled in the text colour. Both paths are rebuilt only when the width
 * changes, and they are readable through the header accessors.
 */
#include "laf/QvCLAF_StepLed.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepLed::QvCLAF_StepLed() = default;
QvCLAF_StepLed::~QvCLAF_StepLed() = default;

void QvCLAF_StepLed::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getWidth() != cachedWidth)
    {
        cachedWidth = label.getWidth();
        // Inset by 1 px so the 1 px stroke stays inside the label.
        outerRect = label.getLocalBounds().reduced(1);
        outerCircle.clear();
        outerCircle.addEllipse(outerRect.toFloat());
        innerCircle.clear();
        // Inset by 24% of the outer width on each side; an 18 px outer gives a 10 px inner circle.
        innerCircle.addEllipse(outerRect.reduced((int)(0.24f * (float)outerRect.getWidth())).toFloat());
    }

    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.strokePath(outerCircle, juce::PathStrokeType(1.0f));
    g.strokePath(innerCircle, juce::PathStrokeType(1.0f));
    g.setColour(label.findColour(juce::Label::textColourId));
    // The fill comes after the outlines, so it covers the inner half of the inner circle's stroke.
    g.fillPath(innerCircle);
}

juce::Font QvCLAF_StepLed::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
