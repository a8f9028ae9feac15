#pragma once

#include "gui/seq/common/QvTarvex_KnobUnitBase.h"

/** One Step16 pitch control: a vertical bar that carries its step number, with the name of the note the
    step plays over its lower part. Message thread only. */
class Step16_KnobUnit : public QvTarvex_KnobUnitBase
{
public:
    static const juce::String tooltip;

    Step16_KnobUnit();
    ~Step16_KnobUnit() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_KnobUnit)
};
