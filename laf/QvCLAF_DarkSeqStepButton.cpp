/*
 * Paints a dark sequencer step: the background goes to QvLafDraw::flatBackground with 0.5 as its
 * last argument, and the text is drawn in the on colour while toggled, otherwise in an off colour
 * that brightens on hover.
 */
#include "laf/QvCLAF_DarkSeqStepButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_DarkSeqStepButton::QvCLAF_DarkSeqStepButton() = default;
QvCLAF_DarkSeqStepButton::~QvCLAF_DarkSeqStepButton() = default;

void QvCLAF_DarkSeqStepButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour& backgroundColour,
                                                    bool isMouseOverButton, bool isButtonDown)
{
    QvLafDraw::flatBackground(g, button, backgroundColour, isMouseOverButton, isButtonDown, 0.5f);
}

void QvCLAF_DarkSeqStepButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour(button.getToggleState() ? button.findColour(juce::TextButton::textColourOnId)
                                        : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    // The font height is 75% of the height minus 2 pixels, clamped at zero: a 22-pixel button
    // gives 15.
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.75f * (float)juce::jmax(0, button.getHeight() - 2)));
    QvLafDraw::fittedText(g, button.getButtonText(),
                          QvLafDraw::textArea(button.getWidth(), button.getHeight()));
}
