#pragma once

#include "laf/QvCLAF_Base.h"

/** The Hexa knobs: a thin arc over the whole rotary range and a dot at the value. Geometry and colours are
   taken when a slider of another size paints. */
class QvCLAF_HexaKnob : public QvCLAF_Base
{
public:
    QvCLAF_HexaKnob();
    ~QvCLAF_HexaKnob() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    float getLineWidth() const noexcept { return lineWidth; }
    float getArcRadius() const noexcept { return arcRadius; }
    float getDotSize() const noexcept { return dotSize; }

private:
    int cachedWidth = 0, cachedHeight = 0;
    float radius = 0.0f, lineWidth = 0.0f, arcRadius = 0.0f, dotSize = 0.0f;
    juce::Rectangle<float> innerBounds;
    juce::Path arc;
    juce::Colour outlineColour{0x00ffffff}, fillColour{0x00ffffff};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_HexaKnob)
};
