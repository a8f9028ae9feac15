#pragma once

#include "gui/QvRadioButtonBar.h"

/** The strip of five buttons that chooses the active sequencer engine ("seqtype": 0 Acid, 1 Dark, 2 M5816,
    3 Step16, 4 Hexa). The main GUI reads the chosen type from it every 100 ms and tells the sequencer panel
    host. Message thread only. */
class QvTarvex_SeqPanel_SeqModeButton : public QvRadioButtonBar
{
public:
    static const juce::StringArray labels, tooltips;

    QvTarvex_SeqPanel_SeqModeButton();
    ~QvTarvex_SeqPanel_SeqModeButton() override;

    /** Binds the bar to parameterID ("seqtype"), which every button carries as its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** The parameter's current value truncated (0..4), whichever path set it; 0 before attaching. */
    int getCurActiveSeqMode() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    juce::RangedAudioParameter* parameter = nullptr;
    juce::Rectangle<int> buttonRects[5];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_SeqModeButton)
};
