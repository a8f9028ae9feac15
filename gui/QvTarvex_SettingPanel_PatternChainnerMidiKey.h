#pragma once

#include "gui/QvMidiKeyCtrlPanel.h"
#include "gui/QvPatternChainnerPanel.h"
#include "laf/QvCLAF_PatternMidiButton.h"

/** The top half of the settings area: a toggle on the left chooses the pattern page or the MIDI page.
    Exactly one page is visible and enabled; both stay attached to their parameters, so the hidden one is
    current when it shows again. Which page shows is not stored: a new editor opens on the pattern page.
    Message thread only. */
class QvTarvex_SettingPanel_PatternChainnerMidiKey : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SettingPanel_PatternChainnerMidiKey(juce::AudioProcessorValueTreeState& state,
                                                 juce::Button::Listener* commands, juce::Value chainerSlot);
    ~QvTarvex_SettingPanel_PatternChainnerMidiKey() override;

    juce::TextButton& getPageToggle() { return pageToggle; }
    QvPatternChainnerPanel& getPatternPage() { return *patternPage; }
    QvMidiKeyCtrlPanel& getMidiPage() { return *midiPage; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value& value) override;

private:
    void calcGuiBaseStuff();
    void showPage(int page);

    QvCLAF_PatternMidiButton toggleLook;
    juce::TextButton pageToggle;
    juce::Rectangle<float> outline;
    juce::Rectangle<int> pagesArea;
    juce::Value toggleState;
    std::unique_ptr<QvPatternChainnerPanel> patternPage;
    std::unique_ptr<QvMidiKeyCtrlPanel> midiPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SettingPanel_PatternChainnerMidiKey)
};
