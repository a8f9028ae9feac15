#pragma once

#include "laf/QvCLAF_Base.h"

/** The "<" and ">" step-shift buttons: a filled triangle in a square of 0.8 times the smaller side, centred.
    The triangles are rebuilt only when a button of another width paints. */
class QvCLAF_ArrowButton : public QvCLAF_Base
{
public:
    QvCLAF_ArrowButton();
    ~QvCLAF_ArrowButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The arrow square last built (for the width last painted). */
    juce::Rectangle<float> getArrowSquare() const noexcept { return arrowSquare; }

private:
    void updateGeometry(const juce::Button&);

    int cachedWidth = 0;
    juce::Rectangle<float> arrowSquare;
    juce::Path leftArrow, rightArrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_ArrowButton)
};
