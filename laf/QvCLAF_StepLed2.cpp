/*
 * Paints a Step16 running-step light by filling the whole label in its text colour.
 */
#include "laf/QvCLAF_StepLed2.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepLed2::QvCLAF_StepLed2() = default;
QvCLAF_StepLed2::~QvCLAF_StepLed2() = default;

void QvCLAF_StepLed2::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(label.findColour(juce::Label::textColourId));
}

juce::Font QvCLAF_StepLed2::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
