/*
 * These tests check the allocation counter itself: each form of operator new and delete, the C
 * allocation functions when the build can see them, that only the arming thread is counted and
 * that checks nest, and that work on storage reserved beforehand counts zero. Each test takes its
 * baseline only after any setup that touches the heap.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "support/ScopedAllocationCheck.h"

// The zero-allocation tests are only worth something if the counter sees every kind of allocation.

namespace
{
/** Hides a pointer from the optimiser, which may otherwise drop a matching allocation and release. */
__attribute__((noinline)) void escape(void* p)
{
    // The empty asm takes the pointer as an input and clobbers memory, so the compiler must assume
    // the block is read and cannot fold away a matching new and delete.
    asm volatile("" : : "g"(p) : "memory");
}
} // namespace

TEST(ScopedAllocationCheck, CountsEveryFormOfOperatorNewAndDelete)
{
    ScopedAllocationCheck check;

    auto* single = new int(3);
    escape(single);
    delete single;

    auto* array = new int[17];
    escape(array);
    delete[] array;

    struct alignas(64) Wide
    {
        float lanes[16];
    };
    // A 64-byte alignment is above the usual default for new, so this goes through the aligned
    // operator new overload.
    auto* wide = new Wide();
    escape(wide);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    delete wide;

    auto* quiet = new (std::nothrow) double[4];
    escape(quiet);
    delete[] quiet;

    // One scalar, one array, one aligned and one nothrow array new, each paired with its delete,
    // gives 4 and 4.
    EXPECT_EQ(check.getAllocations(), 4);
    EXPECT_EQ(check.getReleases(), 4);
}

TEST(ScopedAllocationCheck, CountsTheCAllocationFunctionsThatJuceBuffersUse)
{
    if (!ScopedAllocationCheck::seesCAllocations())
        GTEST_SKIP() << "this build cannot see malloc";

    ScopedAllocationCheck check;
    void* m = std::malloc(24);
    escape(m);
    void* c = std::calloc(3, 8);
    escape(c);
    m = std::realloc(m, 4096);
    escape(m);
    std::free(c);
    std::free(m);
    // The realloc of an existing block counts as an allocation and as a release, so the bounds are
    // lower limits.
    EXPECT_GE(check.getAllocations(), 3);
    EXPECT_GE(check.getReleases(), 2);

    // juce::HeapBlock (behind AudioBuffer, MidiBuffer and Array) allocates with malloc.
    ScopedAllocationCheck bufferCheck;
    juce::AudioBuffer<float> buffer(2, 256);
    escape(buffer.getWritePointer(0));
    EXPECT_GE(bufferCheck.getAllocations(), 1);
}

TEST(ScopedAllocationCheck, CountsOnlyTheArmedThreadAndNests)
{
    ScopedAllocationCheck check;
    std::atomic<bool> go{false};
    std::thread other(
        [&go]
        {
            while (!go.load())
                std::this_thread::yield();
            auto elsewhere = std::make_unique<std::vector<int>>(100);
            escape(elsewhere.get());
        });
    // Creating the thread allocates on this thread, so the baseline is taken after it.
    const long afterStart = check.getTotal(); // starting a thread allocates here; count only what follows
    go = true;
    other.join();
    EXPECT_EQ(check.getTotal(), afterStart);

    const long before = check.getTotal();
    {
        ScopedAllocationCheck inner;
        juce::String text("a string long enough to leave the small buffer");
        text << " and grow";
        escape(&text);
        EXPECT_GT(inner.getAllocations(), 0);
    }
    EXPECT_GT(check.getTotal(), before); // the outer check includes the inner span
}

TEST(ScopedAllocationCheck, ReportsZeroForWorkThatStaysOffTheHeap)
{
    std::vector<float> samples(1024, 0.5f);
    juce::MidiBuffer midi;
    // Reserving the space up front lets the 100 small note-on events below fit without growing the
    // buffer.
    midi.ensureSize(4096);

    ScopedAllocationCheck check;
    for (int i = 0; i < 100; ++i)
        midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), i);
    juce::FloatVectorOperations::multiply(samples.data(), 0.25f, (int)samples.size());
    midi.clear();
    EXPECT_EQ(check.getTotal(), 0);
}
