#pragma once

#include "laf/QvCLAF_Base.h"

/** The name lights of the Hexa knob units: a ring in the background colour (the light's state) and the text
    small in the lower-right corner. */
class QvCLAF_CircleLed : public QvCLAF_Base
{
public:
    QvCLAF_CircleLed();
    ~QvCLAF_CircleLed() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;

    juce::Rectangle<int> getCircleRect() const noexcept { return circleRect; }
    juce::Rectangle<int> getCornerTextRect() const noexcept { return cornerTextRect; }

private:
    int cachedWidth = 0;
    juce::Rectangle<int> circleRect, cornerTextRect;
    juce::Path ring;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_CircleLed)
};
