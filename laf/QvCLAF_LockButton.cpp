/*
 * Draws per-step lock toggles as a filled padlock, closed while toggled on and open while off,
 * with side brackets while the mouse is over the button. drawButtonBackground calls
 * updateGeometry, which rebuilds the brackets, the padlock square and both padlock paths only when
 * the width or height changes. drawButtonText draws nothing, so the button text never appears.
 */
#include "laf/QvCLAF_LockButton.h"

#include "laf/QvIconPaths.h"

QvCLAF_LockButton::QvCLAF_LockButton() = default;
QvCLAF_LockButton::~QvCLAF_LockButton() = default;

void QvCLAF_LockButton::updateGeometry(const juce::Button& button)
{
    const int w = button.getWidth(), h = button.getHeight();
    if (w == cachedWidth && h == cachedHeight)
        return;
    cachedWidth = w;
    cachedHeight = h;

    // The bracket arm length is truncated to whole pixels. For width 50, c is 7.
    const auto c = (float)(int)(0.15f * (float)w), fw = (float)w, fh = (float)h;
    // Two open subpaths, a left and a right bracket, each spanning the full height.
    brackets.clear();
    brackets.startNewSubPath(c, 0.0f);
    brackets.lineTo(0.0f, 0.0f);
    brackets.lineTo(0.0f, fh);
    brackets.lineTo(c, fh);
    brackets.startNewSubPath(fw - c, 0.0f);
    brackets.lineTo(fw, 0.0f);
    brackets.lineTo(fw, fh);
    brackets.lineTo(fw - c, fh);
    bracketStrokeWidth = juce::jmax(1.0f, 0.11f * fh);

    // The square is as wide as the button is tall and starts at 32.8% of the width, truncated. For
    // a 50x20 button it is (16, 0, 20, 20).
    padlockSquare = {(float)(int)(0.328f * fw), 0.0f, fh, fh};
    closedPadlock.clear();
    // Both paths are reloaded on each rebuild, so the fit transform applies to unscaled data
    // instead of compounding on earlier scaling.
    closedPadlock.loadPathFromData(QvIconPaths::svg_lock_close, QvIconPaths::svg_lock_close_size);
    openPadlock.clear();
    openPadlock.loadPathFromData(QvIconPaths::svg_lock_open, QvIconPaths::svg_lock_open_size);
    // A zero height gives an empty square. The fit is then skipped and drawButtonBackground
    // returns before filling.
    if (!padlockSquare.isEmpty())
    {
        closedPadlock.applyTransform(closedPadlock.getTransformToScaleToFit(padlockSquare, true));
        openPadlock.applyTransform(openPadlock.getTransformToScaleToFit(padlockSquare, true));
    }
}

void QvCLAF_LockButton::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool, bool)
{
    updateGeometry(button);
    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    // The hover brackets are drawn even when the padlock square is empty.
    if (button.isMouseOver(false))
    {
        g.setColour(on.withAlpha(0.63f));
        g.strokePath(brackets, juce::PathStrokeType(bracketStrokeWidth));
    }
    if (padlockSquare.isEmpty())
        return;

    if (button.getToggleState())
    {
        g.setColour(on);
        g.fillPath(closedPadlock);
    }
    else
    {
        g.setColour(button.findColour(juce::TextButton::buttonColourId));
        g.fillPath(openPadlock);
    }
}

void QvCLAF_LockButton::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
