#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_VeloSlider.h"

/** The M5816 velocity row: 16 horizontal bars whose value follows the mouse across their width.
    Message thread only. */
class QvM5816_VeloSliderx16 : public QvTarvex_GuiCommon
{
public:
    QvM5816_VeloSliderx16();
    ~QvM5816_VeloSliderx16() override;

    /** Binds bar i (0..15) to prefix + (i + 1), which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void setStartSize(int start, int size);

    juce::Slider& getSlider(int index) { return *sliders[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    QvCLAF_VeloSlider veloLook;
    std::array<std::unique_ptr<juce::Slider>, QvStepRow16::numSteps> sliders;
    std::vector<std::unique_ptr<QvParamAttach::SliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_VeloSliderx16)
};
