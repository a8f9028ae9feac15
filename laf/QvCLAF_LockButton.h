#pragma once

#include "laf/QvCLAF_Base.h"

/** Per-step lock toggles drawn as padlocks: closed in the button-on colour while toggled on, open in the
    button colour while off; brackets at the sides while hovered. Rebuilt whenever the painted size changes.
 */
class QvCLAF_LockButton : public QvCLAF_Base
{
public:
    QvCLAF_LockButton();
    ~QvCLAF_LockButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The square the padlocks are fitted into and the bracket stroke width, as last built. */
    juce::Rectangle<float> getPadlockSquare() const noexcept { return padlockSquare; }
    float getBracketStrokeWidth() const noexcept { return bracketStrokeWidth; }

private:
    void updateGeometry(const juce::Button&);

    juce::Path brackets;
    float bracketStrokeWidth = 0.0f;
    juce::Path closedPadlock, openPadlock;
    int cachedWidth = 0, cachedHeight = 0;
    juce::Rectangle<float> padlockSquare;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_LockButton)
};
