#pragma once

#include "laf/QvCLAF_Base.h"

/** The knob style shared by QvTarvex_CLAF_Knob1 and QvTarvex_CLAF_Knob2: a ring over 1.3 pi to 2.7 pi, a
   value arc from the slider's start angle, a body disc, a pointer bar and corner brackets while hovered. The
   geometry belongs to the look object and is rebuilt only when the size key of the subclass changes. */
class QvTarvex_CLAF_KnobBase : public QvCLAF_Base
{
public:
    QvTarvex_CLAF_KnobBase();
    ~QvTarvex_CLAF_KnobBase() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    float getRadius() const noexcept { return radius; }
    juce::Point<float> getCentre() const noexcept { return {centreX, centreY}; }
    juce::Rectangle<float> getBodyCircle() const noexcept { return bodyCircle; }
    float getPointerLength() const noexcept { return pointerLength; }
    float getPointerWidth() const noexcept { return pointerWidth; }

protected:
    /** True when the geometry must be rebuilt for a slider drawn in this rectangle. */
    virtual bool sizeKeyChanged(int width, int height) = 0;
    /** Radius and centre for the rectangle the framework passes. */
    virtual void placeKnob(int x, int y, int width, int height) = 0;
    /** Draws whatever the style adds after the knob (the caption). */
    virtual void drawExtras(juce::Graphics&, juce::Slider&) {}

    float radius = 0.0f, centreX = 0.0f, centreY = 0.0f, side = 0.0f;
    juce::Rectangle<int> localBounds;

private:
    void rebuild(int width, juce::Slider&);

    juce::Rectangle<float> bodyCircle;
    juce::Path ring, brackets;
    float pointerLength = 0.0f, pointerWidth = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_CLAF_KnobBase)
};
