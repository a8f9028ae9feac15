/*
 * Maps the clock's chainer count onto a ring of up to 16 slots, each naming a pattern. The setters
 * decode normalized values into atomics, processBlock picks the slot and stores it in liveSlot
 * only when it changes, and publish copies liveSlot into the Value the editor watches.
 */
#include "engine/QvTarvex_PatternChainer.h"

void QvTarvex_PatternChainer::setChainerOnOff(float value)
{
    chainerOn = value > 0.0f;
    if (!(value > 0.0f))
        liveSlot.store(0, std::memory_order_relaxed);
}

void QvTarvex_PatternChainer::setChainerStepSize(float value)
{
    chainerSize = qvDecodeInt(value, 0, 15) + 1;
}

void QvTarvex_PatternChainer::setChainerStepValue(int slot, float value)
{
    if (slot >= 0 && slot < numSlots)
        chainerSlots[(size_t)slot] = qvDecodeInt(value, 0, 11);
}

int QvTarvex_PatternChainer::processBlock(int count)
{
    if (!chainerOn)
    {
        // Switched off: show slot 0 and publish the current slot again once switched back on.
        if (lastSlot != -1)
            liveSlot.store(0, std::memory_order_relaxed);
        lastSlot = -1;
        return -1;
    }

    // Wraps the count into the window, so count 9 with a size of 4 gives slot 1. A negative count
    // is taken as 0.
    const int slot = juce::jmax(0, count) % chainerSize.get();
    if (slot != lastSlot)
    {
        lastSlot = slot;
        liveSlot.store(slot, std::memory_order_relaxed);
    }
    return chainerSlots[(size_t)slot];
}

void QvTarvex_PatternChainer::publish()
{
    const int slot = liveSlot.load(std::memory_order_relaxed);
    if ((int)chainerClockSource.getValue() != slot)
        chainerClockSource = slot;
}
