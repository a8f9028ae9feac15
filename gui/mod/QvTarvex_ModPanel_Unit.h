#pragma once

#include "gui/QvParamAttach.h"
#include "gui/mod/QvTarvex_ModPanel_GridSeq.h"
#include "gui/mod/QvTarvex_ModPanel_Lfo.h"
#include "gui/mod/QvTarvex_ModPanel_ModTypeButton.h"
#include "gui/mod/QvTarvex_ModPanel_StepSeq.h"
#include "laf/QvCLAF_NumbBoxSlider.h"

/** The editing panel of one modulation generator: on the left the type selector above the smoothing
    knob, on the right the generator panel of the generator's type (LFO, step or grid sequencer). All
    three panels live as long as the unit and stay attached while hidden; the type only picks the one
    shown, following "mod_typemenu1" (or 2) by every path. Message thread only. */
class QvTarvex_ModPanel_Unit : public QvTarvex_GuiCommon
{
public:
    struct Layout
    {
        juce::Rectangle<int> column, smoothBox, label, knobArea, generator, typeSelector, smoothKnob;
    };

    QvTarvex_ModPanel_Unit(juce::AudioProcessorValueTreeState& state, int unitIndex, juce::Value lfoPhase,
                           juce::Value lfoOutput, juce::Value stepSeqPosition, juce::Value gridSeqPosition);
    ~QvTarvex_ModPanel_Unit() override;

    static Layout computeLayout(const juce::Component& unit);

    /** Shows the panel of the current type and gives it the generator area; a type outside 0..2 shows
        none. */
    void modPanelResized();
    int getCurrentType() const { return currentType; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void handleAsyncUpdate() override;

    QvTarvex_ModPanel_Lfo& getLfoPanel() { return *lfoPanel; }
    QvTarvex_ModPanel_StepSeq& getStepSeqPanel() { return *stepSeqPanel; }
    QvTarvex_ModPanel_GridSeq& getGridSeqPanel() { return *gridSeqPanel; }
    QvTarvex_ModPanel_ModTypeButton& getTypeSelector() { return *typeSelector; }
    juce::Slider& getSmoothKnob() { return smoothKnob; }

private:
    void calcGuiBaseStuff();

    QvCLAF_NumbBoxSlider numberBoxLookAndFeel;
    const int unitIndex;
    int currentType = 0;
    std::atomic<float> pendingType{0.0f};
    Layout layout;
    juce::Slider smoothKnob;
    std::unique_ptr<QvTarvex_ModPanel_Lfo> lfoPanel;
    std::unique_ptr<QvTarvex_ModPanel_StepSeq> stepSeqPanel;
    std::unique_ptr<QvTarvex_ModPanel_GridSeq> gridSeqPanel;
    std::unique_ptr<QvTarvex_ModPanel_ModTypeButton> typeSelector;
    std::unique_ptr<juce::ParameterAttachment> typeFollower;
    std::unique_ptr<QvParamAttach::SliderAttachment> smoothAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_Unit)
};
