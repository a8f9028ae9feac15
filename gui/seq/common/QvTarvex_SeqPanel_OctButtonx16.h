#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_OctSlider.h"

/** A row of 16 per-step octave selectors (parameter 0..4 for octave -2..+2), shared by the Acid, M5816 and
    Step16 panels: each a horizontal slider whose press and drag pick the octave by x. Message thread only.
 */
class QvTarvex_SeqPanel_OctButtonx16 : public QvTarvex_GuiCommon
{
public:
    static const juce::String tooltip;

    QvTarvex_SeqPanel_OctButtonx16();
    ~QvTarvex_SeqPanel_OctButtonx16() override;

    /** Binds slider index to parameterID, which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    void setStartSize(int start, int size);

    juce::Slider& getSlider(int index) { return *sliders[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    QvCLAF_OctSlider octLook;
    std::array<std::unique_ptr<juce::Slider>, QvStepRow16::numSteps> sliders;
    std::vector<std::unique_ptr<QvParamAttach::SliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_OctButtonx16)
};
