#pragma once

#include <JuceHeader.h>
#include <array>
#include <atomic>

/** The changes of the stored parameters and of the current pattern, in the order their parameter callbacks
    ran, waiting to be applied to the pattern store.

    Any number of threads append (a host may change parameters on its audio thread, another thread and the
    message thread at once); one thread at a time takes, the one holding the store's lock. Appending never
    blocks or allocates. An entry is taken only once it is complete, so a taker never skips one: an entry
    still being written holds back the ones after it until the next take.
*/
class QvPatternChangeLog
{
public:
    static constexpr int capacity = 4096;

    struct Entry
    {
        /** Table index of the parameter. */
        int index = -1;
        /** Normalised value; for the pattern parameter, the pattern number. */
        float value = 0.0f;
        /** A pattern change that only moves the current pattern: an undo step or a load brings the live
            values itself. */
        bool moveOnly = false;
        /** For a write that brings a recalled value to a live parameter: the pattern change it belongs to
            (0 for every other write). A later pattern change makes it stale. */
        juce::uint32 recall = 0;
    };

    QvPatternChangeLog();

    /** Any thread. Returns false when the log is full: the entry is lost and wasOverrun() tells so. */
    bool append(const Entry& entry) noexcept;
    /** The taker: the oldest complete entry, or false when there is none. */
    bool take(Entry& entry) noexcept;
    /** The position the next append will take: a taker that stops there never chases appenders that keep
        appending. */
    juce::uint32 getEnd() const noexcept { return appendPosition.load(std::memory_order_acquire); }
    /** The taker: take, for an entry appended before end. */
    bool takeBefore(juce::uint32 end, Entry& entry) noexcept
    {
        return takePosition.load(std::memory_order_relaxed) != end && take(entry);
    }
    /** The taker: whether an entry may be waiting. */
    bool mayHoldEntries() const noexcept;
    /** The taker: whether entries were lost since the last call (and clears the mark). */
    bool takeOverrun() noexcept { return overrun.exchange(false, std::memory_order_acq_rel); }

private:
    static_assert((capacity & (capacity - 1)) == 0, "the positions wrap with the capacity");
    struct Cell
    {
        std::atomic<juce::uint32> sequence{0};
        Entry entry;
    };
    std::array<Cell, (size_t)capacity> cells;
    std::atomic<juce::uint32> appendPosition{0};
    std::atomic<juce::uint32> takePosition{0};
    std::atomic<bool> overrun{false};

    JUCE_DECLARE_NON_COPYABLE(QvPatternChangeLog)
};
