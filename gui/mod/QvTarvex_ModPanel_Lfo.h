#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvPopupSlider.h"
#include "gui/mod/LFO_WaveformButton.h"
#include "gui/mod/LFO_WaveformDisp.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvTarvex_CLAF_Knob1.h"

/** The generator panel of a modulation unit while its generator is an LFO: the waveform selector, the
    Rate and Phase knobs with value pop-ups, the Sync switch under Rate, and the waveform display.

    The display takes the selector's wave every 333 ms; the Rate pop-up shows a note length while Sync is
    on and a frequency while it is off. Message thread only. */
class QvTarvex_ModPanel_Lfo : public QvTarvex_ModPanel_Base
{
public:
    static constexpr int wavePollMs = 333;

    struct Layout
    {
        juce::Rectangle<int> outline, waveform, rate, phase, sync, display;
    };

    QvTarvex_ModPanel_Lfo(juce::AudioProcessorValueTreeState& state, int unitIndex, juce::Value lfoPhase,
                          juce::Value lfoOutput);
    ~QvTarvex_ModPanel_Lfo() override;

    static Layout computeLayout(const juce::Component& panel);

    void resized() override;
    void timerCallback() override;
    void buttonClicked(juce::Button* button) override;

    LFO_WaveformButton& getWaveformButton() { return *waveformButton; }
    LFO_WaveformDisp& getDisplay() { return display; }
    QvPopupSlider& getRateKnob() { return rateKnob; }
    QvPopupSlider& getPhaseKnob() { return phaseKnob; }
    juce::TextButton& getSyncButton() { return syncButton; }

private:
    void calcGuiBaseStuff();

    QvTarvex_CLAF_Knob1 knobLookAndFeel;
    QvCLAF_FlatButton buttonLookAndFeel;
    LFO_WaveformDisp display;
    Layout layout;
    std::unique_ptr<LFO_WaveformButton> waveformButton;
    QvPopupSlider rateKnob, phaseKnob;
    juce::TextButton syncButton{"Sync"};
    std::unique_ptr<QvParamAttach::SliderAttachment> rateAttachment, phaseAttachment;
    std::unique_ptr<QvParamAttach::ButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_Lfo)
};
