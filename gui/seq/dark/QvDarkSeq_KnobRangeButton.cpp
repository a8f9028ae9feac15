/*
 * A five-button radio bar for the Dark knob range, built from a Style with labels "1oct" to
 * "5oct", a named look, the section colour and a single tooltip.
 */
#include "gui/seq/dark/QvDarkSeq_KnobRangeButton.h"
#include "laf/QvLookNames.h"

const juce::String QvDarkSeq_KnobRangeButton::tooltip{"octave range of each step knob (1 to 5 octave)"};

QvDarkSeq_KnobRangeButton::QvDarkSeq_KnobRangeButton()
    : QvRadioButtonBar({{"1oct", "2oct", "3oct", "4oct", "5oct"},
                        1005,
                        QvLookNames::knobRange,
                        seqPanelColor_,
                        0.15f,
                        {tooltip}})
{
}
