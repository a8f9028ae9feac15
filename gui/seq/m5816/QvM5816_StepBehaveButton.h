#pragma once

#include "gui/QvRadioButtonBar.h"

/** The gate-action selector of one M5816 step: a two-by-two block of buttons "1" to "4" for the values
    0 to 3. A radio bar in all else. Message thread only. */
class QvM5816_StepBehaveButton : public QvRadioButtonBar
{
public:
    static constexpr int radioGroup = 1006;

    QvM5816_StepBehaveButton();

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_StepBehaveButton)
};
