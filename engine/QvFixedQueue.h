#pragma once

#include <JuceHeader.h>
#include <array>

/** A first-in first-out ring of fixed capacity for use on one thread (the render thread).

    It never allocates: a push into a full queue is refused and returns false, so a flood of input can
    lose entries but never stall or grow the render thread's memory.
*/
template <typename T, int Capacity> class QvFixedQueue
{
public:
    bool push(const T& item) noexcept
    {
        if (count == Capacity)
        {
            ++dropped;
            return false;
        }
        items[(size_t)((head + count) % Capacity)] = item;
        ++count;
        return true;
    }

    /** Removes the oldest entry; false when empty. */
    bool pop(T& item) noexcept
    {
        if (count == 0)
            return false;
        item = items[(size_t)head];
        head = (head + 1) % Capacity;
        --count;
        return true;
    }

    /** Removes the oldest entry, if any. */
    void pop() noexcept
    {
        T dummy;
        pop(dummy);
    }

    /** Oldest entry; only valid when not empty. */
    const T& front() const noexcept
    {
        jassert(count > 0);
        return items[(size_t)head];
    }

    bool empty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    void clear() noexcept { head = count = 0; }
    static constexpr int capacity() noexcept { return Capacity; }
    /** Entries refused because the queue was full, since construction. */
    int getNumDropped() const noexcept { return dropped; }

private:
    std::array<T, (size_t)Capacity> items{};
    int head = 0, count = 0, dropped = 0;
};
