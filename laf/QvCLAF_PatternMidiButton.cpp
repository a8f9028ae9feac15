/*
 * Paints the two-way page switch. drawButtonBackground computes the two half areas and the toggle
 * state into members, and drawButtonText reads them. This works because a TextButton paints its
 * background before its text. The half in the button-on colour carries its text in the text-on
 * colour.
 */
#include "laf/QvCLAF_PatternMidiButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_PatternMidiButton::QvCLAF_PatternMidiButton() = default;
QvCLAF_PatternMidiButton::~QvCLAF_PatternMidiButton() = default;

void QvCLAF_PatternMidiButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour&, bool, bool)
{
    const int w = button.getWidth(), h = button.getHeight();
    // Upper-half height; for h = 20, th = 18 − 10 = 8. The lower half then starts at y = 9 with
    // height 10, so odd rounding favours the lower half.
    const int th = juce::jmax(0, h - 2) - (int)(0.5f * (float)h);
    topArea = {1, 1, juce::jmax(0, w - 2), th};
    bottomArea = {1, juce::jmin(1 + th, h - 1), juce::jmax(0, w - 2), juce::jmax(0, h - 2 - th)};
    // Stored so drawButtonText, which has no toggle argument here, uses the same state.
    toggled = button.getToggleState();

    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    const auto off = button.findColour(juce::TextButton::buttonColourId);
    g.setColour(toggled ? off : on);
    g.fillRoundedRectangle(topArea.toFloat(), 2.0f);
    g.setColour(toggled ? on : off);
    g.fillRoundedRectangle(bottomArea.toFloat(), 2.0f);
}

void QvCLAF_PatternMidiButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto lit = button.findColour(juce::TextButton::textColourOnId);
    const auto unlit = button.findColour(juce::TextButton::textColourOffId);
    // Font size comes from the upper half's height, so both labels share one size.
    g.setFont(QvLafDraw::aliasFont("Robot Medium", 0.7f * (float)topArea.getHeight()));
    g.setColour(toggled ? unlit : lit);
    QvLafDraw::fittedText(g, "PTTRN", topArea);
    g.setColour(toggled ? lit : unlit);
    QvLafDraw::fittedText(g, "MIDI", bottomArea);
}
