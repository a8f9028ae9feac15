#pragma once

#include "gui/QvRadioButtonBar.h"

/** The action selector of one Step16 step: eight buttons in two joined columns for the step's action
    ("x1" normal, "x2".."x4" repeat, "M" mute, "S" skip, "<" run backward, "R" return to the start).
    A radio bar in all else. Message thread only. */
class Step16_StepButton : public QvRadioButtonBar
{
public:
    static constexpr int radioGroup = 1008;

    Step16_StepButton();

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_StepButton)
};
