/*
 * Paints push buttons whose body switches to the button-on colour while held, and whose text uses
 * a medium font sized by text or name. The passed background colour is ignored, and the text
 * colour follows the pressed state rather than the toggle state.
 */
#include "laf/QvCLAF_FlatPushButton.h"
#include "laf/QvLookNames.h"

#include "laf/QvLafDraw.h"

QvCLAF_FlatPushButton::QvCLAF_FlatPushButton() = default;
QvCLAF_FlatPushButton::~QvCLAF_FlatPushButton() = default;

void QvCLAF_FlatPushButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool isMouseOverButton, bool isButtonDown)
{
    // The base colour is picked by the down state, then shaded with hover and down passed
    // separately.
    const auto base = button.findColour(isButtonDown ? juce::TextButton::buttonOnColourId
                                                     : juce::TextButton::buttonColourId);
    g.setColour(QvLafDraw::shaded(button, base, 1.0f, 1.0f, isMouseOverButton, isButtonDown));
    g.fillPath(QvLafDraw::roundedBody(button));
}

float QvCLAF_FlatPushButton::textPointHeight(const juce::Button& button)
{
    const auto& text = button.getButtonText();
    // Text tests come before the name test, so "Sync", "ReStart" and "ReSync" win over a goct
    // name.
    const float f = text == "Sync"                            ? 0.85f
                    : (text == "ReStart" || text == "ReSync") ? 0.6f
                    : button.getName() == QvLookNames::goct   ? 0.63f
                                                              : 0.7f;
    // Not truncated: a 30-pixel button gives 28 × 0.7 = 19.6 points.
    return f * (float)juce::jmax(0, button.getHeight() - 2);
}

void QvCLAF_FlatPushButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The pressed state is read from the button, not the ignored parameters.
    g.setColour(button.isDown() ? button.findColour(juce::TextButton::textColourOnId)
                                : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", textPointHeight(button)));
    QvLafDraw::fittedText(g, button.getButtonText(),
                          QvLafDraw::textArea(button.getWidth(), button.getHeight()));
}
