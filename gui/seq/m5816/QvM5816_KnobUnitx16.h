#pragma once

#include "gui/seq/m5816/QvM5816_KnobUnit.h"
#include "gui/seq/common/QvStepRow16.h"

/** The M5816 pitch row: 16 knob units named "1" to "16", each with its note name and lock switch.
    Message thread only. */
class QvM5816_KnobUnitx16 : public QvTarvex_GuiCommon
{
public:
    QvM5816_KnobUnitx16();
    ~QvM5816_KnobUnitx16() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& pitchID,
                       const juce::String& lockID, int index);
    void setCurScaleTable(const juce::String& text);
    void setCurRootTranspState(int source);
    void setStartSize(int start, int size);

    QvM5816_KnobUnit& getUnit(int index) { return *units[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<QvM5816_KnobUnit>, QvStepRow16::numSteps> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_KnobUnitx16)
};
