#pragma once

#include "laf/QvCLAF_Base.h"

/** The Hexa behaviour columns (vertical, value 0 to 1): a column filled from the bottom up to the value and a
    thin thumb bar on its top, which never leaves the slider. */
class QvCLAF_HexaSlider : public QvCLAF_Base
{
public:
    QvCLAF_HexaSlider();
    ~QvCLAF_HexaSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;
    void drawLinearSliderBackground(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

    /** The column and thumb as drawn for a value (after the geometry for this size is built). */
    juce::Rectangle<int> columnFor(double value) const;
    juce::Rectangle<int> thumbFor(double value) const;

private:
    int cachedWidth = 0, cachedHeight = 0;
    juce::Rectangle<int> localBounds, columnRect, thumbRect;
    juce::Colour thumbColour{0xffffffff};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_HexaSlider)
};
