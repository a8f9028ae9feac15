/*
 * Keeps the grid's cells and its on and off values in relaxed atomics. Setters on any thread write
 * them, and the step output reads them.
 */
#include "engine/QvGridSeqUnit.h"

namespace
{
float unitValue(float x) noexcept
{
    // NaN gives 0; for example, 1.5 is stored as 1.
    return std::isnan(x) ? 0.0f : juce::jlimit(0.0f, 1.0f, x);
}
} // namespace

QvGridSeqUnit::QvGridSeqUnit()
{
    for (auto& c : cells)
        c.store(false, std::memory_order_relaxed);
}

void QvGridSeqUnit::setSeqStepValue(int step, float value)
{
    if (step >= 0 && step < numSteps)
        cells[step].store(value > 0.0f, std::memory_order_relaxed);
}

void QvGridSeqUnit::setOnValue(float value)
{
    onValue.store(unitValue(value), std::memory_order_relaxed);
}
void QvGridSeqUnit::setOffValue(float value)
{
    offValue.store(unitValue(value), std::memory_order_relaxed);
}

bool QvGridSeqUnit::isCellOn(int step) const noexcept
{
    return step >= 0 && step < numSteps && cells[step].load(std::memory_order_relaxed);
}

float QvGridSeqUnit::getStepOutputValue(int step) const noexcept
{
    // A step outside 0..15 counts as off and gives the off value.
    return (isCellOn(step) ? onValue : offValue).load(std::memory_order_relaxed);
}
