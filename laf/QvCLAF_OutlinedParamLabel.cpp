/*
 * Paints a parameter caption as a 1 px rounded outline (corner radius 8) in the background colour,
 * with the text fitted inside.
 */
#include "laf/QvCLAF_OutlinedParamLabel.h"

#include "laf/QvLafDraw.h"

QvCLAF_OutlinedParamLabel::QvCLAF_OutlinedParamLabel() = default;
QvCLAF_OutlinedParamLabel::~QvCLAF_OutlinedParamLabel() = default;

void QvCLAF_OutlinedParamLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.drawRoundedRectangle(label.getLocalBounds().toFloat(), 8.0f, 1.0f);
    g.setFont(QvLafDraw::aliasFont("Robot Medium", (float)label.proportionOfHeight(0.7f)));
    g.setColour(label.findColour(juce::Label::textColourId));
    // The text area is the bounds less the label's border size, so setBorderSize moves the text
    // inside the outline.
    QvLafDraw::fittedText(g, label.getText(), label.getBorderSize().subtractedFrom(label.getLocalBounds()));
}

juce::Font QvCLAF_OutlinedParamLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
