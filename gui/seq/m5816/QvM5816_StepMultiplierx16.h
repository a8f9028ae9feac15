#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_FlatMenu.h"

/** The M5816 repeat-count row: 16 menus "x1" to "x8" for the parameter values 0 to 7.
    Message thread only. */
class QvM5816_StepMultiplierx16 : public QvTarvex_GuiCommon
{
public:
    QvM5816_StepMultiplierx16();
    ~QvM5816_StepMultiplierx16() override;

    /** Binds menu i (0..15) to prefix + (i + 1), which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void setStartSize(int start, int size);

    juce::ComboBox& getMenu(int index) { return *menus[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    QvCLAF_FlatMenu menuLook;
    std::array<std::unique_ptr<juce::ComboBox>, QvStepRow16::numSteps> menus;
    std::vector<std::unique_ptr<QvParamAttach::ComboBoxAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_StepMultiplierx16)
};
