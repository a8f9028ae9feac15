/*
 * Declares a look that overrides only the three linear-slider drawing hooks of the LookAndFeel_V4
 * chain; typefaces, the value bubble, the popup font and all other drawing still come from
 * QvCLAF_Base.
 */
#pragma once

#include "laf/QvCLAF_Base.h"

/** The hidden slider that carries the parameter of a row of radio buttons: draws nothing. */
class QvCLAF_CtrlSlider : public QvCLAF_Base
{
public:
    QvCLAF_CtrlSlider();
    ~QvCLAF_CtrlSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;
    /* Background and thumb are emptied too, so nothing is drawn even where one of them is called
       on its own. */
    void drawLinearSliderBackground(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;
    void drawLinearSliderThumb(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_CtrlSlider)
};
