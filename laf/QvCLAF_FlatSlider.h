#pragma once

#include "laf/QvCLAF_Base.h"

/** The step bars of the modulation step sequencer (vertical bar style): a bar from the value down to the
   bottom, inset at the sides; a one-pixel line marks a value of exactly 0. */
class QvCLAF_FlatSlider : public QvCLAF_Base
{
public:
    QvCLAF_FlatSlider();
    ~QvCLAF_FlatSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_FlatSlider)
};
