#pragma once

#include "laf/QvTarvex_CLAF_KnobBase.h"

/** The captionless knobs of the knob units: the knob style of QvTarvex_CLAF_Knob1 centred in the slider,
   without the name. The geometry is rebuilt when a slider of another width or height paints. */
class QvTarvex_CLAF_Knob2 : public QvTarvex_CLAF_KnobBase
{
public:
    QvTarvex_CLAF_Knob2();
    ~QvTarvex_CLAF_Knob2() override;

private:
    bool sizeKeyChanged(int width, int height) override;
    void placeKnob(int x, int y, int width, int height) override;

    int cachedWidth = 0, cachedHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_CLAF_Knob2)
};
