#pragma once

#include "laf/QvCLAF_Base.h"

/** The M5816 per-step velocity bars (horizontal bar style, value 0 to 1): a wedge rising to the right, the
    part of it left of the value, and the velocity (0 to 127) in the empty upper-left corner. All in the
    slider's background colour. */
class QvCLAF_VeloSlider : public QvCLAF_Base
{
public:
    QvCLAF_VeloSlider();
    ~QvCLAF_VeloSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;

private:
    int cachedWidth = 0;
    juce::Rectangle<int> localBounds, barRect;
    juce::Path wedge;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_VeloSlider)
};
