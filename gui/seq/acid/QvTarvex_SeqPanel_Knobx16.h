#pragma once

#include "gui/seq/common/QvStepRow16.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_KnobUnit.h"

/** The Acid panel's row of 16 pitch knob units; it hands the scale table and the root-and-transpose source
    to every unit and dims the units outside the step window. Message thread only. */
class QvTarvex_SeqPanel_Knobx16 : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SeqPanel_Knobx16();
    ~QvTarvex_SeqPanel_Knobx16() override;

    /** Binds unit index's knob to parameterID, which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    void setCurScaleTable(const juce::String& text);
    void setCurRootTranspState(int root);
    void setStartSize(int start, int size);

    QvTarvex_SeqPanel_KnobUnit& getUnit(int index) { return *units[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<QvTarvex_SeqPanel_KnobUnit>, QvStepRow16::numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_Knobx16)
};
