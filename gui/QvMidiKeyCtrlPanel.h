#pragma once

#include "gui/QvCustomKeyboard.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/QvTarvex_MidiTrigModeButton.h"
#include "laf/QvCLAF_PowerButton.h"

/** The MIDI page: the key-control switch (notes 36 to 47 recall patterns, 60 to 84 transpose), the trigger
    switch (note 48) with its mode bar, and a keyboard from note 36 to 85 with captions over the ranges
    that mean something, each dimmed while its function is off. The keyboard is a picture: a click on it
    sends nothing anywhere. Message thread only. */
class QvMidiKeyCtrlPanel : public QvTarvex_GuiCommon
{
public:
    static constexpr float captionOnAlpha = 1.0f, captionOffAlpha = 0.3f;

    QvMidiKeyCtrlPanel();
    ~QvMidiKeyCtrlPanel() override;

    /** Binds the key-control switch to keyControlID, the trigger switch to "miditrig_onoff" and the mode
        bar to "miditrig_mode". */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& keyControlID);

    float getPatternCaptionAlpha() const { return patternCaptionAlpha; }
    float getTriggerCaptionAlpha() const { return triggerCaptionAlpha; }
    juce::TextButton& getKeyControlSwitch() { return keyControlSwitch; }
    juce::TextButton& getTriggerSwitch() { return triggerSwitch; }
    QvTarvex_MidiTrigModeButton& getTrigModeBar() { return trigModeBar; }
    juce::MidiKeyboardComponent& getKeyboard() { return *keyboard; }
    const juce::MidiKeyboardState& getKeyboardState() const { return keyboardState; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    void calcGuiBaseStuff();

    QvCLAF_PowerButton switchLook;
    juce::MidiKeyboardState keyboardState;
    std::unique_ptr<QvCustomKeyboard> keyboard;
    QvTarvex_MidiTrigModeButton trigModeBar;
    juce::TextButton keyControlSwitch, triggerSwitch;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> keyControlAttachment,
        triggerAttachment;
    float patternCaptionAlpha = captionOnAlpha, triggerCaptionAlpha = captionOnAlpha;

    juce::Rectangle<float> frame;
    juce::Rectangle<int> patternRegion, triggerRegion, transposeRegion, keyControlText, triggerText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiKeyCtrlPanel)
};
