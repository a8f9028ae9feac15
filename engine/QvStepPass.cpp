/*
 * Implements the static step-set helpers: single bits, clamped ranges and wrapping windows over 16
 * steps. It also implements the choices a unit makes over a window, with drawInWindow built on
 * windowSet and countSteps.
 */
#include "engine/QvStepPass.h"
#include "engine/QvAtomicParam.h"

QvStepPass::StepSet QvStepPass::stepBit(int s) noexcept
{
    return StepSet(1) << qvPositiveMod(s, 16);
}

QvStepPass::StepSet QvStepPass::rangeSet(int from, int to) noexcept
{
    from = juce::jmax(0, from);
    to = juce::jmin(15, to);
    if (from > to)
        return 0;
    // Example from 2, to 4: (1 << 5) - 1 is 0b11111; masking off (1 << 2) - 1 leaves 0b11100,
    // which is steps 2..4.
    return ((StepSet(1) << (to + 1)) - 1) & ~((StepSet(1) << from) - 1);
}

QvStepPass::StepSet QvStepPass::windowSet(int start, int size) noexcept
{
    StepSet steps = 0;
    for (int k = 0; k < juce::jmin(size, 16); ++k)
        steps |= stepBit(start + k);
    return steps;
}

int QvStepPass::countSteps(StepSet steps) noexcept
{
    int n = 0;
    // Bits above 15 are dropped first, then each pass clears the lowest set bit, so the loop runs
    // once per step.
    for (steps &= allSteps; steps != 0; steps &= steps - 1)
        ++n;
    return n;
}

int QvStepPass::firstInWindow(StepSet steps, int start, int size, bool downward) noexcept
{
    const int z = juce::jmin(size, 16);
    for (int k = 0; k < z; ++k)
    {
        const int s = qvPositiveMod(downward ? start + z - 1 - k : start + k, 16);
        if ((steps & stepBit(s)) != 0)
            return s;
    }
    return -1;
}

int QvStepPass::drawInWindow(StepSet steps, int start, int size, juce::Random& random) noexcept
{
    const StepSet candidates = steps & windowSet(start, size);
    const int n = countSteps(candidates);
    if (n == 0)
        return -1;
    // The k-th candidate in window order.
    int k = n == 1 ? 0 : random.nextInt(n);
    for (int j = 0; j < juce::jmin(size, 16); ++j)
    {
        const int s = qvPositiveMod(start + j, 16);
        // k-- only runs for candidates, so the draw counts candidate steps in window order.
        if ((candidates & stepBit(s)) != 0 && k-- == 0)
            return s;
    }
    return -1;
}
