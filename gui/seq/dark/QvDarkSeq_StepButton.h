#pragma once

#include "gui/QvRadioButtonBar.h"

/** One of the two step-button columns of a Dark step: row 1 "On", "Off", "Skip" (play, rest, skip) or
    row 2 "Cont", "Jump", "Stop" (what the sequencer does after the step), for the values 0..2, stacked.
    Message thread only. */
class QvDarkSeq_StepButton : public QvRadioButtonBar
{
public:
    enum class Row
    {
        onOffSkip,
        contJumpStop
    };

    explicit QvDarkSeq_StepButton(Row row);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvDarkSeq_StepButton)
};
