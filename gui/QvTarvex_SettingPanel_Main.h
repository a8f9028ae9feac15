#pragma once

#include "gui/QvTarvex_SettingPanel_PatternChainnerMidiKey.h"
#include "gui/QvTarvex_SettingPanel_VariousSetting.h"

/** The settings area of the main GUI: the chainer and key-control page in the top half, the global
    settings below. It has no controls of its own; it hands the live Values and the command listener to
    its children. Message thread only. */
class QvTarvex_SettingPanel_Main : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SettingPanel_Main(juce::AudioProcessorValueTreeState& state, juce::Button::Listener* commands,
                               juce::Value chainerSlot, juce::Value scaleTable);
    ~QvTarvex_SettingPanel_Main() override;

    /** Hands the current scale-table text to the key display (later texts come through the Value). */
    void setCurScaleString(const juce::String& text);

    QvTarvex_SettingPanel_VariousSetting& getVariousSetting() { return *variousSetting; }
    QvTarvex_SettingPanel_PatternChainnerMidiKey& getPatternMidiPage() { return *patternMidiPage; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<QvTarvex_SettingPanel_VariousSetting> variousSetting;
    std::unique_ptr<QvTarvex_SettingPanel_PatternChainnerMidiKey> patternMidiPage;
    juce::Path backgroundPath, cornerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SettingPanel_Main)
};
