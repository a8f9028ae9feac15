#pragma once

#include "laf/QvCLAF_HeaderButtonBase.h"

/** The header's MIDI mute, MIDI learn and step-record switches: the shaded button shape and the text, lit in
    the text-on colour while toggled on. */
class QvCLAF_MidiMuteLearnButton : public QvCLAF_HeaderButtonBase
{
public:
    QvCLAF_MidiMuteLearnButton();
    ~QvCLAF_MidiMuteLearnButton() override;

    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_MidiMuteLearnButton)
};
