#pragma once

#include "gui/seq/m5816/QvM5816_StepBehaveButton.h"
#include "gui/seq/common/QvStepRow16.h"

/** The M5816 gate-action row: one selector per step. Message thread only. */
class QvM5816_StepBehavex16 : public QvTarvex_GuiCommon
{
public:
    QvM5816_StepBehavex16();
    ~QvM5816_StepBehavex16() override;

    /** Binds selector i (0..15) to prefix + (i + 1). */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    /** Lights every selector's button of its parameter's value again (after the panel was hidden). */
    void buttonStateResync();
    void setStartSize(int start, int size);

    QvM5816_StepBehaveButton& getSelector(int index) { return *selectors[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<QvM5816_StepBehaveButton>, QvStepRow16::numSteps> selectors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_StepBehavex16)
};
