/*
 * Draws the text layer of the header's toggle switches over the base's shaded shape. It calls the
 * base's updateGeometry first, then fits the text into textArea at 57% of its height.
 */
#include "laf/QvCLAF_MidiMuteLearnButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_MidiMuteLearnButton::QvCLAF_MidiMuteLearnButton() = default;
QvCLAF_MidiMuteLearnButton::~QvCLAF_MidiMuteLearnButton() = default;

void QvCLAF_MidiMuteLearnButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    updateGeometry(button);
    // Toggled-on text uses the text-on colour. Off text uses the text-off colour at full alpha
    // when hovered, and 0.95 otherwise.
    g.setColour(button.getToggleState() ? button.findColour(juce::TextButton::textColourOnId)
                                        : button.findColour(juce::TextButton::textColourOffId)
                                              .withAlpha(button.isMouseOver(false) ? 1.0f : 0.95f));
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.57f * (float)textArea.getHeight()));
    QvLafDraw::fittedText(g, button.getButtonText(), textArea);
}
