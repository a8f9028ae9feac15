/*
 * Paints flat text buttons: a rounded body filled in a shaded form of the background colour and
 * outlined while hovered, then the text in a bold font whose height depends on the button text or
 * component name. Each paint recomputes body and text area from the button, so nothing is cached
 * between buttons sharing this look.
 */
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvLookNames.h"

#include "laf/QvLafDraw.h"

QvCLAF_FlatButton::QvCLAF_FlatButton() = default;
QvCLAF_FlatButton::~QvCLAF_FlatButton() = default;

void QvCLAF_FlatButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                             const juce::Colour& backgroundColour, bool isMouseOverButton,
                                             bool isButtonDown)
{
    const auto body = QvLafDraw::roundedBody(button);
    g.setColour(QvLafDraw::shaded(button, backgroundColour, 1.0f, 1.0f, isMouseOverButton || isButtonDown,
                                  isButtonDown));
    g.fillPath(body);

    if (isMouseOverButton)
    {
        g.setColour(button.findColour(juce::TextButton::buttonOnColourId).withAlpha(0.5f));
        g.strokePath(body, juce::PathStrokeType(1.0f));
    }
}

float QvCLAF_FlatButton::textPointHeight(const juce::Button& button)
{
    const auto& name = button.getName();
    // The "Sync" text is tested before any name, so a button with that text takes 0.86 whatever
    // its name.
    const float f = button.getButtonText() == "Sync" ? 0.86f
                    : name == QvLookNames::goct      ? 0.67f
                    : name == QvLookNames::knobRange ? 0.72f
                    : name == QvLookNames::trigMode  ? 0.95f
                                                     : 0.7f;
    // Two pixels come off the height before scaling, and the result is truncated to whole points:
    // a 30-pixel button gives 28 × 0.7 = 19.6, drawn at 19. The jmax keeps buttons under 2 pixels
    // at zero.
    return (float)(int)(f * (float)juce::jmax(0, button.getHeight() - 2));
}

void QvCLAF_FlatButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Toggled-on text takes the on colour; otherwise the off colour is brightened by the button's
    // own hover state (children excluded), as the hover and down parameters are ignored.
    g.setColour(button.getToggleState() ? button.findColour(juce::TextButton::textColourOnId)
                                        : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    g.setFont(QvLafDraw::aliasFont("Robot Bold", textPointHeight(button)));
    QvLafDraw::fittedText(g, button.getButtonText(),
                          QvLafDraw::textArea(button.getWidth(), button.getHeight()));
}
