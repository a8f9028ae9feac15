#pragma once

#include <JuceHeader.h>
#include <atomic>

/** The pass of a unit that plays each step of its window once before it starts again (Dark, M5816,
    Step16): 16 "unplayed" flags, one bit per step, and the choices over a window that those units make
    with them.

    Steps and window positions are taken modulo 16, so a window (start + k, k = 0 .. size - 1) wraps from
    step 15 to step 0. The static helpers work on a 16-bit set of steps (bit s is step s), so a unit
    combines the flags with its own per-step conditions ("not skipped") before it asks.

    Threads: the flags are one atomic word. The render thread walks the pass; a parameter change may clear
    a flag at the same time (a step switched to skip), which every operation here keeps.
*/
class QvStepPass
{
public:
    using StepSet = juce::uint32;
    static constexpr StepSet allSteps = 0xffffu;

    QvStepPass() noexcept = default;

    /** Starts a new pass: every step unplayed. */
    void restart() noexcept { flags.store(allSteps, std::memory_order_relaxed); }
    /** The unplayed steps. */
    StepSet getUnplayed() const noexcept { return flags.load(std::memory_order_relaxed); }
    bool isUnplayed(int step) const noexcept { return (getUnplayed() & stepBit(step)) != 0; }
    /** Marks one step as played (any step number, taken modulo 16). */
    void clear(int step) noexcept { clearSteps(stepBit(step)); }
    /** Marks steps from..to (inclusive, both within 0..15) as played; nothing when from > to. */
    void clearRange(int from, int to) noexcept { clearSteps(rangeSet(from, to)); }
    void clearSteps(StepSet steps) noexcept { flags.fetch_and(~steps & allSteps, std::memory_order_relaxed); }

    /** The set holding step s (taken modulo 16). */
    static StepSet stepBit(int s) noexcept;
    /** Steps from..to, clamped to 0..15; empty when from > to. */
    static StepSet rangeSet(int from, int to) noexcept;
    /** Steps of the window of size steps from start (wrapping); empty when size is 0 or less. */
    static StepSet windowSet(int start, int size) noexcept;
    static int countSteps(StepSet steps) noexcept;

    /** First window step in steps, walking from the window's start upward, or from its last step downward;
        -1 when the window holds none of them. */
    static int firstInWindow(StepSet steps, int start, int size, bool downward) noexcept;
    /** A window step in steps drawn with equal chances (one nextInt draw when there is a choice); -1 when
        the window holds none of them. */
    static int drawInWindow(StepSet steps, int start, int size, juce::Random& random) noexcept;

private:
    std::atomic<StepSet> flags{allSteps};

    JUCE_DECLARE_NON_COPYABLE(QvStepPass)
};
