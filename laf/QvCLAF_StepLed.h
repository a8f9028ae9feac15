#pragma once

#include "laf/QvCLAF_Base.h"

/** The running-step lights of the knob units: a ring and an inner circle outlined in the background colour,
   the inner circle filled in the text colour (the light's state). */
class QvCLAF_StepLed : public QvCLAF_Base
{
public:
    QvCLAF_StepLed();
    ~QvCLAF_StepLed() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

    juce::Rectangle<float> getInnerCircleBounds() const { return innerCircle.getBounds(); }
    juce::Rectangle<int> getOuterRect() const noexcept { return outerRect; }

private:
    int cachedWidth = 0;
    juce::Rectangle<int> outerRect;
    juce::Path outerCircle, innerCircle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_StepLed)
};
