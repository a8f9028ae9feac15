#pragma once

#include "gui/seq/common/QvStepRow16.h"
#include "gui/seq/step16/Step16_KnobUnit.h"

/** The Step16 pitch row: 16 vertical pitch bars named "1" to "16", each with its note name.
    Message thread only. */
class Step16_Knobx16 : public QvTarvex_GuiCommon
{
public:
    Step16_Knobx16();
    ~Step16_Knobx16() override;

    /** Binds unit index to parameterID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    void setCurScaleTable(const juce::String& text);
    void setCurRootTranspState(int source);
    void setStartSize(int start, int size);

    Step16_KnobUnit& getUnit(int index) { return *units[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<Step16_KnobUnit>, QvStepRow16::numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_Knobx16)
};
