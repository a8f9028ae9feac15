/*
 * Keeps the sixteen step values as relaxed atomics, with NaN stored as 0 and other values clamped
 * to 0..1, and hands them to the base sequencer as step outputs; any step outside 0..15, including
 * -1, reads 0.
 */
#include "engine/QvStepSeqUnit.h"

QvStepSeqUnit::QvStepSeqUnit()
{
    for (auto& v : stepValues)
        v.store(0.0f, std::memory_order_relaxed);
}

void QvStepSeqUnit::setSeqStepValue(int step, float value)
{
    if (step >= 0 && step < numSteps)
        stepValues[step].store(std::isnan(value) ? 0.0f : juce::jlimit(0.0f, 1.0f, value),
                               std::memory_order_relaxed);
}

float QvStepSeqUnit::getSeqStepValue(int step) const noexcept
{
    return step >= 0 && step < numSteps ? stepValues[step].load(std::memory_order_relaxed) : 0.0f;
}

float QvStepSeqUnit::getStepOutputValue(int step) const noexcept
{
    return getSeqStepValue(step);
}
