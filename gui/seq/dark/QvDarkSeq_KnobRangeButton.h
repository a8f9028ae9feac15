#pragma once

#include "gui/QvRadioButtonBar.h"

/** The Dark knob range: "1oct" to "5oct" for the values 0..4. Message thread only. */
class QvDarkSeq_KnobRangeButton : public QvRadioButtonBar
{
public:
    static const juce::String tooltip;

    QvDarkSeq_KnobRangeButton();

    void resized() override { layoutCentred(0.199f); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvDarkSeq_KnobRangeButton)
};
