/*
 * A bounded queue where appenders on any thread claim positions by compare-exchange on
 * appendPosition and one taker follows takePosition. Each cell's sequence tells whether the cell
 * is free, holds a complete entry, or still waits for its taker.
 */
#include "core/QvPatternChangeLog.h"

QvPatternChangeLog::QvPatternChangeLog()
{
    // A cell's sequence is the append position it waits for; one more when it holds that entry.
    for (juce::uint32 i = 0; i < (juce::uint32)capacity; ++i)
        cells[i].sequence.store(i, std::memory_order_relaxed);
}

bool QvPatternChangeLog::append(const Entry& entry) noexcept
{
    auto position = appendPosition.load(std::memory_order_relaxed);
    for (;;)
    {
        auto& cell = cells[position & (capacity - 1)];
        const auto sequence = cell.sequence.load(std::memory_order_acquire);
        // Read as signed so the test still holds after the 32-bit positions wrap. 0 means the cell
        // is free for this position, negative means it still holds the entry from one lap earlier
        // (the log is full), and positive means another appender already claimed this position.
        const auto ahead = (juce::int32)(sequence - position);
        if (ahead == 0)
        {
            if (appendPosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                cell.entry = entry;
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (ahead < 0)
        {
            overrun.store(true, std::memory_order_release);
            return false;
        }
        else
        {
            position = appendPosition.load(std::memory_order_relaxed);
        }
    }
}

bool QvPatternChangeLog::take(Entry& entry) noexcept
{
    const auto position = takePosition.load(std::memory_order_relaxed);
    auto& cell = cells[position & (capacity - 1)];
    if (cell.sequence.load(std::memory_order_acquire) != position + 1)
        return false;
    entry = cell.entry;
    // This puts the cell one lap ahead: taking position 5 frees its cell for the append at 4101.
    cell.sequence.store(position + capacity, std::memory_order_release);
    takePosition.store(position + 1, std::memory_order_relaxed);
    return true;
}

bool QvPatternChangeLog::mayHoldEntries() const noexcept
{
    return appendPosition.load(std::memory_order_acquire) != takePosition.load(std::memory_order_relaxed) ||
           overrun.load(std::memory_order_acquire);
}
