#pragma once

/** Counts the heap allocations and releases made on the calling thread while an instance is alive.

    The test binary replaces every form of the global operator new and delete, and sees the C allocation
    functions too: in a plain build it replaces malloc, calloc, realloc, free and the aligned forms
    (forwarding to the C library's own allocator); under AddressSanitizer or ThreadSanitizer, which own
    malloc, it listens through the sanitizer's allocation hooks instead. Allocations on other threads are
    never counted, so a test can arm a check around the render thread's work alone.

    Checks nest: an inner check counts only its own span, an outer one includes the inner span.

    To find an allocation: set QVT_ALLOC_TRACE=1 and every counted allocation or release prints a stack
    trace to stderr, or break in a debugger on qvt_allocation_while_armed.
*/
class ScopedAllocationCheck
{
public:
    /** Arms the calling thread. */
    ScopedAllocationCheck() noexcept;
    /** Disarms the calling thread (unless an outer check is still alive). */
    ~ScopedAllocationCheck();

    /** Allocations (new, new[], malloc, calloc, aligned forms, and realloc) made on this thread so far. */
    long getAllocations() const noexcept;
    /** Releases (delete, delete[], free, and realloc of an existing block) made on this thread so far. */
    long getReleases() const noexcept;
    /** Both together: 0 when the span touched the heap not at all. */
    long getTotal() const noexcept { return getAllocations() + getReleases(); }

    /** True when this build sees the C allocation functions (malloc and friends) as well as operator new. */
    static bool seesCAllocations() noexcept;

private:
    long startAllocations = 0, startReleases = 0;

    ScopedAllocationCheck(const ScopedAllocationCheck&) = delete;
    ScopedAllocationCheck& operator=(const ScopedAllocationCheck&) = delete;
};

extern "C"
{
    /** Called for every counted allocation or release, on the thread that made it: a breakpoint target. */
    void qvt_allocation_while_armed();
}
