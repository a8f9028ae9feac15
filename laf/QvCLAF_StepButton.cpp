/*
 * Paints the Step16 step-behaviour buttons as a flat body with bold centred text, coloured by
 * toggle state. The "<" glyph is scaled up.
 */
#include "laf/QvCLAF_StepButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepButton::QvCLAF_StepButton() = default;
QvCLAF_StepButton::~QvCLAF_StepButton() = default;

void QvCLAF_StepButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour, bool isMouseOverButton,
                                             bool isButtonDown)
{
    QvLafDraw::flatBackground(g, button, backgroundColour, isMouseOverButton, isButtonDown, 0.7f);
}

void QvCLAF_StepButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto& text = button.getButtonText();
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));
    // "<" is a thin glyph and is drawn larger to match the others.
    const float f = text == "<" ? 0.88f : 0.7f;
    // The font height is a fraction of the height less 2 px, clamped at zero. For h = 22 that is
    // 14, or 17.6 for "<".
    g.setFont(QvLafDraw::aliasFont("Robot Bold", f * (float)juce::jmax(0, button.getHeight() - 2)));
    QvLafDraw::fittedText(g, text, QvLafDraw::textArea(button.getWidth(), button.getHeight()));
}
