#pragma once

#include "laf/QvCLAF_Base.h"

/** The number boxes: a filled background and the value as text in a format chosen by the slider's name
    (the QvLookNames number-box names, or a plain percentage); corner brackets
   while hovered. */
class QvCLAF_NumbBoxSlider : public QvCLAF_Base
{
public:
    QvCLAF_NumbBoxSlider();
    ~QvCLAF_NumbBoxSlider() override;

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The text shown for a value of a slider with this name. */
    static juce::String textFor(const juce::String& name, double value);

private:
    int cachedWidth = 0;
    juce::Rectangle<int> localBounds;
    juce::Path brackets;
    float bracketStrokeWidth = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_NumbBoxSlider)
};
