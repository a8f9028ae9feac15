/*
 * Draws a caption label as its text alone, in bold at 0.8 of the label's height and centred inside
 * its border. The label's own font is returned unchanged.
 */
#include "laf/QvCLAF_TextLabel.h"

#include "laf/QvLafDraw.h"

QvCLAF_TextLabel::QvCLAF_TextLabel() = default;
QvCLAF_TextLabel::~QvCLAF_TextLabel() = default;

void QvCLAF_TextLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.setFont(QvLafDraw::aliasFont("Robot Bold", (float)label.proportionOfHeight(0.8f)));
    g.setColour(label.findColour(juce::Label::textColourId));
    // The text may be squashed horizontally to a tenth of its width before it is cut short.
    QvLafDraw::fittedText(g, label.getText(), label.getBorderSize().subtractedFrom(label.getLocalBounds()),
                          0.1f);
}

juce::Font QvCLAF_TextLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
