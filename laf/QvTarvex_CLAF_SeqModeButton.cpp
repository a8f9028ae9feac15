/*
 * Draws the sequencer-mode buttons. An untoggled button gets no background at all, while a toggled
 * one gets a faint fill with a bar at each side in the button-on colour. The text uses the on
 * colour when toggled; otherwise it uses the off colour, brightened while the mouse is over the
 * button.
 */
#include "laf/QvTarvex_CLAF_SeqModeButton.h"

#include "laf/QvLafDraw.h"

QvTarvex_CLAF_SeqModeButton::QvTarvex_CLAF_SeqModeButton() = default;
QvTarvex_CLAF_SeqModeButton::~QvTarvex_CLAF_SeqModeButton() = default;

void QvTarvex_CLAF_SeqModeButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                       const juce::Colour&, bool, bool)
{
    if (!button.getToggleState())
        return;

    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    // One pixel is left free above and below: a 24-pixel button gets a 22-pixel fill starting at y
    // = 1.
    const int w = juce::jmax(0, button.getWidth()), h = juce::jmax(0, button.getHeight() - 2);
    g.setColour(on.withAlpha(0.08f));
    g.fillRect(0, 1, w, h);
    g.setColour(on);
    // The lines sit on x = 0 and x = w, so half of each 2-pixel line falls outside the button.
    g.drawLine(0.0f, 1.0f, 0.0f, 1.0f + (float)h, 2.0f);
    g.drawLine((float)w, 1.0f, (float)w, 1.0f + (float)h, 2.0f);
}

void QvTarvex_CLAF_SeqModeButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour(button.getToggleState() ? button.findColour(juce::TextButton::textColourOnId)
                                        : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    // The font size is 0.75 of the height less two pixels: 15 for a 22-pixel button.
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.75f * (float)juce::jmax(0, button.getHeight() - 2)));
    QvLafDraw::fittedText(g, button.getButtonText(),
                          QvLafDraw::textArea(button.getWidth(), button.getHeight()));
}
