#pragma once

#include "gui/QvRadioButtonBar.h"

/** The MIDI trigger-mode bar: "1", "2", "3" for the values 0 to 2 of "miditrig_mode", one tooltip per
    mode. Message thread only. */
class QvTarvex_MidiTrigModeButton : public QvRadioButtonBar
{
public:
    QvTarvex_MidiTrigModeButton();
    ~QvTarvex_MidiTrigModeButton() override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_MidiTrigModeButton)
};
