/*
 * Draws the Step16 lock toggles as the word "LOCK", with corner marks while hovered.
 * drawButtonBackground stores the button's bounds and rebuilds the corner marks on every paint.
 * drawButtonText sizes and places its text from those stored bounds, so it depends on the
 * background being painted first for the same button.
 */
#include "laf/QvCLAF_LockButton2.h"

#include "laf/QvLafDraw.h"

QvCLAF_LockButton2::QvCLAF_LockButton2() = default;
QvCLAF_LockButton2::~QvCLAF_LockButton2() = default;

void QvCLAF_LockButton2::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool isMouseOverButton, bool)
{
    localBounds = button.getLocalBounds();
    // The corner mark arms are 10% of the width in both directions. A 40x20 button gets 4-pixel
    // arms.
    const auto w = (float)button.getWidth(), h = (float)button.getHeight(), c = 0.1f * w;

    // Four L-shaped open subpaths, one per corner, each with the corner point in the middle.
    cornerMarks.clear();
    cornerMarks.startNewSubPath(0.0f, c);
    cornerMarks.lineTo(0.0f, 0.0f);
    cornerMarks.lineTo(c, 0.0f);
    cornerMarks.startNewSubPath(0.0f, h - c);
    cornerMarks.lineTo(0.0f, h);
    cornerMarks.lineTo(c, h);
    cornerMarks.startNewSubPath(w, c);
    cornerMarks.lineTo(w, 0.0f);
    cornerMarks.lineTo(w - c, 0.0f);
    cornerMarks.startNewSubPath(w, h - c);
    cornerMarks.lineTo(w, h);
    cornerMarks.lineTo(w - c, h);

    if (isMouseOverButton)
    {
        g.setColour(button.findColour(juce::TextButton::buttonOnColourId));
        g.strokePath(cornerMarks, juce::PathStrokeType(1.0f));
    }
}

void QvCLAF_LockButton2::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));
    // The font height is 80% of the height recorded by the last background paint.
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.8f * (float)localBounds.getHeight()));
    QvLafDraw::fittedText(g, "LOCK", localBounds);
}
