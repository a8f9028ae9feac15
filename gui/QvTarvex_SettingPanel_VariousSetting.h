#pragma once

#include "gui/QvRootScalePanel.h"
#include "gui/QvTarvex_SettingPanel_GoctButton.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"

/** The lower half of the settings area: the root-and-scale block beside the controls that act on every
    sequencer engine (global octave, transpose, swing, master clock). The four own controls carry their
    parameter IDs, so each can be learned by right-click. Message thread only. */
class QvTarvex_SettingPanel_VariousSetting : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SettingPanel_VariousSetting(juce::AudioProcessorValueTreeState& state, juce::Value scaleTable);
    ~QvTarvex_SettingPanel_VariousSetting() override;

    void setCurScaleString(const juce::String& text);

    QvRootScalePanel& getRootScalePanel() { return *rootScalePanel; }
    juce::Slider& getTranspSlider() { return transpSlider; }
    juce::Slider& getSwingSlider() { return swingSlider; }
    juce::ComboBox& getClockMenu() { return clockMenu; }
    QvTarvex_SettingPanel_GoctButton& getGoctBar() { return goctBar; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void calcGuiBaseStuff();

    QvCLAF_OutlinedParamLabel captionLook;
    QvCLAF_NumbBoxSlider numbBoxLook;
    QvCLAF_FlatMenu menuLook;

    juce::Label goctCaption, transpCaption, swingCaption, clockCaption;
    juce::Slider transpSlider, swingSlider;
    QvTarvex_SettingPanel_GoctButton goctBar;
    std::unique_ptr<QvRootScalePanel> rootScalePanel;
    juce::ComboBox clockMenu;

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> transpAttachment, swingAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> clockAttachment;

    juce::Path backgroundPath, framePath, cornerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SettingPanel_VariousSetting)
};
