#pragma once

#include "gui/QvRadioButtonBar.h"

/** The M5816 repeat divider "/1" to "/4": the whole part of the value picks the button.
    Message thread only. */
class QvM5816_RepeatDivButton : public QvRadioButtonBar
{
public:
    static constexpr int radioGroup = 1007;
    static const juce::String tooltip;

    QvM5816_RepeatDivButton();

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_RepeatDivButton)
};
