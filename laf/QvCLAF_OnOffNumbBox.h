#pragma once

#include "laf/QvCLAF_Base.h"

/** The On Value and Off Value boxes of the grid sequencer: a fill bar up to the value (0 to 1), the slider's
    name followed by the rounded percentage, and a frame. */
class QvCLAF_OnOffNumbBox : public QvCLAF_Base
{
public:
    QvCLAF_OnOffNumbBox();
    ~QvCLAF_OnOffNumbBox() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_OnOffNumbBox)
};
