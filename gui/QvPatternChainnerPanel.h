#pragma once

#include "gui/QvPatternChainnerUnit.h"
#include "gui/QvTarvex_SettingPanel_PatternButton.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_FlatPushButton.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_PowerButton.h"

/** The pattern page: the twelve pattern snapshot buttons, Copy and Paste (commands "copy_pattern" and
    "paste_pattern" for the editor's dispatch), and the pattern chainer: its switch, chain length, speed
    and 16 slot menus with the light on the slot being played. Message thread only. */
class QvPatternChainnerPanel : public QvTarvex_GuiCommon
{
public:
    static constexpr int patternRadioGroup = 1016;

    QvPatternChainnerPanel(juce::AudioProcessorValueTreeState& state, juce::Button::Listener* commands,
                           juce::Value chainerSlot);
    ~QvPatternChainnerPanel() override;

    QvPatternChainnerUnit& getChainerUnit() { return chainerUnit; }
    QvTarvex_SettingPanel_PatternButton& getPatternButtons() { return *patternButtons; }
    juce::TextButton& getCopyButton() { return copyButton; }
    juce::TextButton& getPasteButton() { return pasteButton; }
    juce::TextButton& getChainerSwitch() { return chainerSwitch; }
    juce::ComboBox& getSizeMenu() { return sizeMenu; }
    juce::ComboBox& getSpeedMenu() { return speedMenu; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;

    void calcGuiBaseStuff();

private:
    QvCLAF_OutlinedParamLabel captionLook;
    QvCLAF_FlatPushButton pushLook;
    QvCLAF_PowerButton powerLook;
    QvCLAF_FlatMenu menuLook;

    juce::Rectangle<float> outline;

    QvPatternChainnerUnit chainerUnit;
    juce::Label patternCaption, chainerCaption;
    juce::TextButton copyButton{"Copy"}, pasteButton{"Paste"}, chainerSwitch;
    juce::ComboBox sizeMenu, speedMenu;
    std::unique_ptr<QvTarvex_SettingPanel_PatternButton> patternButtons;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> switchAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> sizeAttachment, speedAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPatternChainnerPanel)
};
