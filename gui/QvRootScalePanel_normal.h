#pragma once

#include <array>
#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_FlatMenu.h"

/** The root menu, the menu of the 24 scales and a one-octave key display lighting the pitch classes the
    quantiser lets through. The display follows the scale-table text the core publishes ("k_v" pairs for
    k = 0..11, v the pitch class k is quantised to), so it shows what the engine plays. Message thread
    only. */
class QvRootScalePanel_normal : public QvTarvex_GuiCommon
{
public:
    QvRootScalePanel_normal();
    ~QvRootScalePanel_normal() override;

    /** Follows source from now on; the map starts as the identity (nothing lit until a text arrives). */
    void addScaleTableSource(juce::Value source);
    /** Binds the menus to "global_root" and "global_scale". */
    void setAttachment(juce::AudioProcessorValueTreeState& state);
    /** Reads a scale-table text into the map (an empty text changes nothing) and relights the keys on the
        next message-loop turn. Keys and targets outside 0..11 are ignored. */
    void setCurScaleTable(const juce::String& text);

    /** Lights the keys of the map. */
    void updateMidiKeyComponent();

    /** Which pitch classes are lit (the display's own keyboard state, channel 1). */
    const juce::MidiKeyboardState& getKeyboardState() const { return keyboardState; }
    juce::ComboBox& getRootMenu() { return rootMenu; }
    juce::ComboBox& getScaleMenu() { return scaleMenu; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value& value) override;
    void handleAsyncUpdate() override;

private:
    QvCLAF_FlatMenu menuLook;
    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard{keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard};
    juce::Value scaleTable;
    std::array<int, 12> scaleMap{};
    juce::ComboBox rootMenu, scaleMenu;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rootAttachment, scaleAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRootScalePanel_normal)
};
