#pragma once

#include "laf/QvCLAF_Base.h"

/** The bar slider of the knob units (a vertical style): a background, a thin bar whose centre follows the
   value, and the slider's name near the top. */
class QvCLAF_VerticalSlider : public QvCLAF_Base
{
public:
    QvCLAF_VerticalSlider();
    ~QvCLAF_VerticalSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;
    void drawLinearSliderBackground(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

    juce::Rectangle<int> getNameRect() const noexcept { return nameRect; }
    juce::Rectangle<int> getBarRect() const noexcept { return barRect; }

    /** The bar's top for the track height and value position the framework passes. */
    int barTopFor(float sliderPos, int trackHeight) const;

private:
    int cachedWidth = 0;
    juce::Rectangle<int> localBounds, backgroundRect, barRect, nameRect;
    float barHalfHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_VerticalSlider)
};
