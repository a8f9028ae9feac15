/*
 * Draws the tooltip line's text alone, semi-bold at 0.55 of the label's height. The text sits
 * inside the label's border and follows the label's justification rather than being centred.
 */
#include "laf/QvCLAF_TooltipLabel.h"

#include "laf/QvLafDraw.h"

QvCLAF_TooltipLabel::QvCLAF_TooltipLabel() = default;
QvCLAF_TooltipLabel::~QvCLAF_TooltipLabel() = default;

void QvCLAF_TooltipLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setFont(QvLafDraw::aliasFont("Robot Semi Bold", (float)label.proportionOfHeight(0.55f)));
    g.setColour(label.findColour(juce::Label::textColourId));
    // The text may be squashed horizontally down to a tenth before it is cut short.
    QvLafDraw::fittedText(g, label.getText(), label.getBorderSize().subtractedFrom(label.getLocalBounds()),
                          0.1f, label.getJustificationType());
}

juce::Font QvCLAF_TooltipLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
