#pragma once

#include "gui/QvRadioButtonBar.h"

/** The global octave bar: "-2" to "+2" for the values 0 to 4 of "global_goct" (the parameter's value 5
    has no button and lights none). Message thread only. */
class QvTarvex_SettingPanel_GoctButton : public QvRadioButtonBar
{
public:
    QvTarvex_SettingPanel_GoctButton();
    ~QvTarvex_SettingPanel_GoctButton() override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SettingPanel_GoctButton)
};
