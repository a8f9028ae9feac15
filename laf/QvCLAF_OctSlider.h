#pragma once

#include "laf/QvCLAF_Base.h"

#include <array>

/** The per-step octave selectors (value 0 to 4): five segments in a centred row, the one of the value lit in
    the track colour; a frame while hovered. */
class QvCLAF_OctSlider : public QvCLAF_Base
{
public:
    QvCLAF_OctSlider();
    ~QvCLAF_OctSlider() override;

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;

    /** The segment rectangles of the width last painted. */
    const std::array<juce::Rectangle<int>, 5>& getSegments() const noexcept { return segments; }

private:
    int cachedWidth = 0;
    juce::Rectangle<int> frameRect;
    std::array<juce::Rectangle<int>, 5> segments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_OctSlider)
};
