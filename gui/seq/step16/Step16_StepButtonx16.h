#pragma once

#include "gui/seq/common/QvStepRow16.h"
#include "gui/seq/step16/Step16_StepButton.h"

/** The Step16 action row: one action selector per step. Message thread only. */
class Step16_StepButtonx16 : public QvTarvex_GuiCommon
{
public:
    Step16_StepButtonx16();
    ~Step16_StepButtonx16() override;

    /** Binds selector i (0..15) to prefix + (i + 1). */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    /** Lights every selector's button of its parameter's value again (after the panel was hidden). */
    void buttonStateResync();
    void setStartSize(int start, int size);

    Step16_StepButton& getSelector(int index) { return *selectors[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<Step16_StepButton>, QvStepRow16::numSteps> selectors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_StepButtonx16)
};
