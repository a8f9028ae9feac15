#pragma once

#include "engine/QvStepSeqBase.h"

/** The modulation step sequencer: 16 steps, each holding a value 0..1 ("mod_stepseq1_step1" ..
    "mod_stepseq1_step16"); before the first step it outputs 0. Setters on any thread. */
class QvStepSeqUnit : public QvStepSeqBase
{
public:
    QvStepSeqUnit();

    /** Value of step 0..15, clamped to 0..1; other steps are ignored. */
    void setSeqStepValue(int step, float value);
    float getSeqStepValue(int step) const noexcept;

protected:
    float getStepOutputValue(int step) const noexcept override;

private:
    std::atomic<float> stepValues[numSteps];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvStepSeqUnit)
};
