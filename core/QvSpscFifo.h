#pragma once

#include <JuceHeader.h>
#include <array>
#include <atomic>

/** A lock-free single-producer single-consumer queue of fixed capacity.

    One thread pushes (the render thread), one other thread pops (the message thread). Neither side
    allocates or blocks: a push into a full queue drops the item and counts it in getNumDropped().
*/
template <typename T, int Capacity> class QvSpscFifo
{
public:
    QvSpscFifo() = default;

    /** Producer side. Returns false (and counts the loss) when the queue is full. */
    bool push(const T& item) noexcept
    {
        const auto scope = fifo.write(1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
        {
            dropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        items[(size_t)(scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = item;
        return true;
    }

    /** Consumer side. Returns false when the queue is empty. */
    bool pop(T& item) noexcept
    {
        const auto scope = fifo.read(1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return false;
        item = items[(size_t)(scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        return true;
    }

    /** Consumer side: the item pop would take, left in the queue. Returns false when the queue is empty. */
    bool peek(T& item) const noexcept
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead(1, start1, size1, start2, size2);
        if (size1 + size2 == 0)
            return false;
        item = items[(size_t)(size1 > 0 ? start1 : start2)];
        return true;
    }

    int getNumReady() const noexcept { return fifo.getNumReady(); }
    static constexpr int capacity() noexcept { return Capacity; }

    /** Items lost to a full queue since construction. */
    int getNumDropped() const noexcept { return dropped.load(std::memory_order_relaxed); }

private:
    // AbstractFifo keeps one slot free to tell full from empty.
    juce::AbstractFifo fifo{Capacity + 1};
    std::array<T, (size_t)Capacity + 1> items{};
    std::atomic<int> dropped{0};

    JUCE_DECLARE_NON_COPYABLE(QvSpscFifo)
};
