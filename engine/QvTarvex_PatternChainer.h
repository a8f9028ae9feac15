#pragma once

#include <JuceHeader.h>
#include "engine/QvAtomicParam.h"
#include <array>

/** Plays a chain of stored patterns: up to 16 slots, each naming one of the 12 pattern snapshots, moving
    one slot at each chainer boundary that the master clock counts.

    Threads: the setters run on the thread of the parameter change (relaxed atomics); processBlock on the
    render thread, which publishes the current slot through an atomic; publish() copies it into the Value
    for the editor on the message thread.
*/
class QvTarvex_PatternChainer
{
public:
    static constexpr int numSlots = 16;

    QvTarvex_PatternChainer() = default;

    /** "chainer_onoff": on when value > 0; switching off shows slot 0. */
    void setChainerOnOff(float value);
    /** "chainer_size" 0..15 gives 1..16 slots (clamped). */
    void setChainerStepSize(float value);
    /** "chainer_step" n: slot n - 1 (0..15) plays pattern 0..11 (clamped); other slots are ignored. */
    void setChainerStepValue(int slot, float value);

    /** Render thread: count is the clock's chainer count (0 or more). Returns the pattern 0..11 of the
        current slot while the chainer is on, else -1. */
    int processBlock(int count);

    /** Message thread: brings chainerClockSource up to the slot last played. */
    void publish();
    juce::Value& getChainerClockSource() { return chainerClockSource; }
    int getLiveSlot() const noexcept { return liveSlot.load(std::memory_order_relaxed); }

private:
    QvAtomicParam<bool> chainerOn{false};
    QvAtomicParam<int> chainerSize{4};
    std::array<QvAtomicParam<int>, numSlots> chainerSlots{};
    std::atomic<int> liveSlot{0};
    int lastSlot = -1; // render thread
    juce::Value chainerClockSource{juce::var(0)};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_PatternChainer)
};
