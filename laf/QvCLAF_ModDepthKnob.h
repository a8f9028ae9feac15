#pragma once

#include "laf/QvCLAF_Base.h"

#include <optional>

/** The bipolar depth knobs of the modulation matrix: two background arcs with gaps at the top and bottom, a
    value arc growing from the top, and "-" and "+" marks. The slider's rotary angles must be symmetric about
   the top. */
class QvCLAF_ModDepthKnob : public QvCLAF_Base
{
public:
    QvCLAF_ModDepthKnob();
    ~QvCLAF_ModDepthKnob() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The value arc's start and end angles, relative to the top; empty at exactly the centre position. */
    static std::optional<std::pair<float, float>> valueArcAngles(float startAngle, float endAngle,
                                                                 float sliderPos);

private:
    float arcAngle1 = 1.08f * juce::MathConstants<float>::pi,
          arcAngle2 = 1.92f * juce::MathConstants<float>::pi,
          arcAngle3 = 2.08f * juce::MathConstants<float>::pi,
          arcAngle4 = 2.92f * juce::MathConstants<float>::pi;
    juce::Colour outlineColour, trackColour, markColour, highlightColour;
    float bracketStrokeWidth = 0.0f;
    int cachedWidth = 0;
    float radius = 0.0f, centreX = 0.0f, centreY = 0.0f;
    juce::Path backgroundArcs, brackets;
    juce::Rectangle<int> localBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_ModDepthKnob)
};
