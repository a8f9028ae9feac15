/*
 * Draws a step-record button in two stacked parts: the button's text in the top part, and below it
 * a rounded frame that shows "Waiting for Midi Note" while the button is toggled on. The
 * background pass computes both areas from the button's size and stores them in members. The text
 * pass then reads those stored areas, so it relies on the background pass having run first for the
 * same button.
 */
#include "laf/QvCLAF_StepRecButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_StepRecButton::QvCLAF_StepRecButton() = default;
QvCLAF_StepRecButton::~QvCLAF_StepRecButton() = default;

juce::Rectangle<int> QvCLAF_StepRecButton::numberAreaFor(int w, int h)
{
    // The number area is what remains after taking away 0.65 of the height, truncated: for h = 40
    // that is 40 - 26 = 14 pixels.
    return {0, 0, w, h - (int)(0.65f * (float)h)};
}

juce::Rectangle<int> QvCLAF_StepRecButton::waitingAreaFor(int w, int h)
{
    // k is 0.35 of the height, truncated. The waiting area starts k pixels down inside a one-pixel
    // inset, so for h = 40, k = 14 and the area runs from y = 15 and is 24 high.
    const int k = (int)(0.35f * (float)h);
    return {1, 1 + k, juce::jmax(0, w - 2), juce::jmax(0, h - 2 - k)};
}

void QvCLAF_StepRecButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool, bool)
{
    numberArea = numberAreaFor(button.getWidth(), button.getHeight());
    waitingArea = waitingAreaFor(button.getWidth(), button.getHeight());
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
    g.drawRoundedRectangle(waitingArea.toFloat(), 4.0f, 1.0f);
}

void QvCLAF_StepRecButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    g.setColour(button.findColour(on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // The number grows from half to 0.85 of its area's height while hovered.
    const float f = button.isMouseOver(false) ? 0.85f : 0.5f;
    g.setFont(QvLafDraw::aliasFont("Robot Bold", f * (float)numberArea.getHeight()));
    QvLafDraw::fittedText(g, button.getButtonText(), numberArea);

    if (on)
    {
        // The font height is truncated to whole pixels, at 0.16 of the waiting area's height: a
        // 24-pixel area gives 3.
        g.setFont(
            QvLafDraw::aliasFontOfHeight("Robot Bold", (float)(int)(0.16f * (float)waitingArea.getHeight())));
        QvLafDraw::fittedText(g, "Waiting\n \nfor\n \nMidi Note", waitingArea);
    }
}
