#pragma once

#include "gui/QvRadioButtonBar.h"

/** The twelve pattern snapshot buttons in two rows of six: button k recalls stored pattern k through
    "pattern_snapshot" = k - 1. Unlike the other bars its buttons carry no component ID, so a MIDI-learn
    right-click does not reach them. Message thread only. */
class QvTarvex_SettingPanel_PatternButton : public QvRadioButtonBar
{
public:
    static constexpr int numPatterns = 12;

    explicit QvTarvex_SettingPanel_PatternButton(int radioGroupId);
    ~QvTarvex_SettingPanel_PatternButton() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SettingPanel_PatternButton)
};
