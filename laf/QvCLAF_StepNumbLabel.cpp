/*
 * Paints a step-number label as fitted text in the text colour with a faint 1 px frame, both inset
 * by one pixel.
 */
#include "laf/QvCLAF_StepNumbLabel.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepNumbLabel::QvCLAF_StepNumbLabel() = default;
QvCLAF_StepNumbLabel::~QvCLAF_StepNumbLabel() = default;

void QvCLAF_StepNumbLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    const auto text = label.findColour(juce::Label::textColourId);
    const auto box = label.getLocalBounds().reduced(1);
    // Font height is 80% of the full label height, not the inset box.
    g.setFont(QvLafDraw::aliasFont("Robot Medium", 0.8f * (float)label.getHeight()));
    g.setColour(text);
    QvLafDraw::fittedText(g, label.getText(), box, 0.1f);
    // The frame uses the text colour at 29% alpha.
    g.setColour(text.withAlpha(0.29f));
    g.drawRect(box, 1);
}

juce::Font QvCLAF_StepNumbLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
