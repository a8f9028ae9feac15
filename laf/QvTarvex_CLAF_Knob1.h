#pragma once

#include "laf/QvTarvex_CLAF_KnobBase.h"

/** The captioned knobs of the knob units and the LFO panel: the knob in the lower part of the slider and the
    slider's name in the top fifth. Expects rotary angles 1.3 pi and 2.7 pi and no text box. The geometry is
    rebuilt only when a slider of another width paints. */
class QvTarvex_CLAF_Knob1 : public QvTarvex_CLAF_KnobBase
{
public:
    QvTarvex_CLAF_Knob1();
    ~QvTarvex_CLAF_Knob1() override;

    /** Draws `text` fitted into `area` in "Robot SemiBold" at 0.8 times the area's height. */
    void drawParamLabel(juce::Graphics& g, juce::Rectangle<int> area, juce::String text, juce::Colour colour);

    /** The caption area of a slider with these local bounds: the top fifth. */
    static juce::Rectangle<int> captionAreaFor(juce::Rectangle<int> localBounds);

private:
    bool sizeKeyChanged(int width, int height) override;
    void placeKnob(int x, int y, int width, int height) override;
    void drawExtras(juce::Graphics&, juce::Slider&) override;

    int cachedWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_CLAF_Knob1)
};
