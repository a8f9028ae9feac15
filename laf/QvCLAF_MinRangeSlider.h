#pragma once

#include "laf/QvCLAF_Base.h"

/** The Min and Rng boxes of the modulation matrix: the slider's name and a colon on the left and the value
    (0 to 1) as a three-digit percentage on the right. */
class QvCLAF_MinRangeSlider : public QvCLAF_Base
{
public:
    QvCLAF_MinRangeSlider();
    ~QvCLAF_MinRangeSlider() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The value text: the truncated percentage, padded with zeros to three digits. */
    static juce::String textFor(double value);
    juce::Rectangle<int> getNameArea() const noexcept { return nameArea; }
    juce::Rectangle<int> getValueArea() const noexcept { return valueArea; }

private:
    int cachedWidth = 0;
    juce::Rectangle<int> localBounds, nameArea, valueArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_MinRangeSlider)
};
