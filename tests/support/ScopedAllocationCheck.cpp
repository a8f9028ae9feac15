/*
 * Counts heap allocations and releases made on a thread while a ScopedAllocationCheck is alive, by
 * replacing every global operator new and delete and, where the platform allows, watching the C
 * allocator too. Each entry point calls note, which counts only while the thread is armed and not
 * printing a trace, calls qvt_allocation_while_armed, and prints a stack trace when
 * QVT_ALLOC_TRACE asks for one. Operator new reaches malloc underneath, so OperatorScope marks
 * that span and the C-level hooks skip it, counting each block once. A check reports its counts as
 * differences from the values it saw at construction, so nested checks each see only their own
 * span.
 */
#include "support/ScopedAllocationCheck.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under a sanitizer its own allocator serves malloc, so C-level calls are seen through its hooks
// instead of by defining malloc here.
#define QVT_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QVT_SANITIZER_OWNS_MALLOC 1
#endif
#endif

#if QVT_SANITIZER_OWNS_MALLOC
#include <sanitizer/common_interface_defs.h>
// A nonzero return means the hooks took; it becomes cHooksInstalled.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#elif defined(__GLIBC__)
// With glibc and no sanitizer, malloc and its relatives are defined at the end of this file;
// elsewhere only operator new and delete are seen, and seesCAllocations reports false.
#define QVT_REPLACES_C_ALLOCATOR 1
#include <execinfo.h>
// The C library's own allocator, which the replacements below forward to.
extern "C"
{
    void* __libc_malloc(std::size_t);
    void __libc_free(void*);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);
    void* __libc_memalign(std::size_t, std::size_t);
    void* __libc_valloc(std::size_t);
    void* __libc_pvalloc(std::size_t);
}
#endif

namespace
{
/** Per-thread state. Constant-initialised and trivially destructible, so touching it from inside an
    allocation function never allocates. */
struct ThreadCounts
{
    // A count rather than a flag, so nested checks keep the thread armed until the outermost one
    // ends.
    int armed = 0; // number of live checks on this thread
    int inOperatorNew =
        0;                // inside our operator new or delete: the C-level call below it is not counted again
    bool tracing = false; // printing a trace; whatever that allocates is not counted
    long allocations = 0;
    long releases = 0;
};

// thread_local, so another thread's allocations never reach this thread's checks.
thread_local ThreadCounts counts;

// note reads this without traceWanted; that works because every constructor calls traceWanted
// before arming, so the mode is known by the time anything is counted.
std::atomic<int> traceMode{-1}; // -1 not yet read, 0 off, 1 on
std::atomic<bool> cHooksInstalled{false};

void writeError(const char* text) noexcept
{
    // Writes straight to descriptor 2, since stdio may allocate from inside an allocation
    // function.
    [[maybe_unused]] const auto written = ::write(2, text, std::strlen(text));
}

bool traceWanted() noexcept
{
    int mode = traceMode.load(std::memory_order_relaxed);
    if (mode < 0)
    {
        const char* value = std::getenv("QVT_ALLOC_TRACE");
        // Any nonempty value not starting with '0' turns tracing on: "1" or "yes" on, "0" or an
        // unset variable off.
        mode = (value != nullptr && value[0] != '\0' && value[0] != '0') ? 1 : 0;
        traceMode.store(mode, std::memory_order_relaxed);
    }
    return mode == 1;
}

void printTrace(bool allocation) noexcept
{
    writeError(allocation ? "[qvt] heap allocation while armed:\n" : "[qvt] heap release while armed:\n");
#if QVT_SANITIZER_OWNS_MALLOC
    __sanitizer_print_stack_trace();
#elif QVT_REPLACES_C_ALLOCATOR
    void* frames[64];
    const int depth = backtrace(frames, 64);
    backtrace_symbols_fd(frames, depth, 2);
#endif
}

void note(bool allocation) noexcept
{
    auto& c = counts;
    // The tracing guard keeps allocations made by the stack walk itself from being counted or
    // traced again.
    if (c.armed == 0 || c.tracing)
        return;
    if (allocation)
        ++c.allocations;
    else
        ++c.releases;
    qvt_allocation_while_armed();
    if (traceMode.load(std::memory_order_relaxed) == 1)
    {
        c.tracing = true;
        printTrace(allocation);
        c.tracing = false;
    }
}

void noteCLevel(bool allocation) noexcept
{
    // Skips C-level calls made inside our own operator new or delete, which note already counted.
    if (counts.inOperatorNew == 0)
        note(allocation);
}

#if QVT_SANITIZER_OWNS_MALLOC
void onSanitizerMalloc(const volatile void*, std::size_t)
{
    noteCLevel(true);
}
void onSanitizerFree(const volatile void*)
{
    noteCLevel(false);
}

struct SanitizerHookInstaller
{
    SanitizerHookInstaller()
    {
        cHooksInstalled =
            __sanitizer_install_malloc_and_free_hooks(&onSanitizerMalloc, &onSanitizerFree) != 0;
    }
} sanitizerHookInstaller;
#elif QVT_REPLACES_C_ALLOCATOR
struct CReplacementMarker
{
    CReplacementMarker() { cHooksInstalled = true; }
} cReplacementMarker;
#endif

/** Marks the span of one of our operator new or delete calls on this thread. */
struct OperatorScope
{
    OperatorScope() noexcept { ++counts.inOperatorNew; }
    ~OperatorScope() { --counts.inOperatorNew; }
};

// Counts first, then opens the scope, so the std::malloc or ::posix_memalign below is not counted
// a second time. The loop keeps the new-handler rule: retry after each handler call, and with no
// handler throw bad_alloc or return nullptr for the nothrow forms.
void* allocate(std::size_t size, std::size_t alignment, bool mayThrow)
{
    note(true);
    OperatorScope scope;
    // A zero-byte request still gets a distinct, non-null block.
    size = size == 0 ? 1 : size;
    for (;;)
    {
        void* p = nullptr;
        // The unaligned operators pass 0, which always takes the malloc path.
        if (alignment <= alignof(std::max_align_t))
            p = std::malloc(size);
        else if (::posix_memalign(&p, alignment, size) != 0)
            p = nullptr;
        if (p != nullptr)
            return p;

        const auto handler = std::get_new_handler();
        if (handler == nullptr)
        {
            if (mayThrow)
                throw std::bad_alloc();
            return nullptr;
        }
        handler();
    }
}

void release(void* p) noexcept
{
    // Deleting null does nothing, so it is not counted as a release.
    if (p == nullptr)
        return;
    note(false);
    OperatorScope scope;
    std::free(p);
}
} // namespace

// extern "C" and noinline give a stable symbol to break on whenever an armed thread allocates or
// releases.
extern "C" __attribute__((noinline)) void qvt_allocation_while_armed()
{
    // Keeps the call from being folded away, so a debugger breakpoint here always hits.
    asm volatile("" ::: "memory");
}

ScopedAllocationCheck::ScopedAllocationCheck() noexcept
{
    // Done before arming and under the tracing flag, so the first stack walk's own allocations are
    // never counted.
    if (traceWanted())
    {
        // The first stack walk loads its helper library; do it before arming so that is not counted.
        counts.tracing = true;
#if QVT_REPLACES_C_ALLOCATOR
        void* frame[1];
        backtrace(frame, 1);
#endif
        counts.tracing = false;
    }
    // Taken before arming; the getters subtract these, so counts from earlier checks on the thread
    // do not show.
    startAllocations = counts.allocations;
    startReleases = counts.releases;
    ++counts.armed;
}

ScopedAllocationCheck::~ScopedAllocationCheck()
{
    --counts.armed;
}

long ScopedAllocationCheck::getAllocations() const noexcept
{
    return counts.allocations - startAllocations;
}

long ScopedAllocationCheck::getReleases() const noexcept
{
    return counts.releases - startReleases;
}

bool ScopedAllocationCheck::seesCAllocations() noexcept
{
    return cHooksInstalled.load();
}

// ---- Replacements of the global allocation functions (test binary only) ------------------------

void* operator new(std::size_t size)
{
    return allocate(size, 0, true);
}
void* operator new[](std::size_t size)
{
    return allocate(size, 0, true);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, 0, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size, 0, false);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, (std::size_t)alignment, true);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, (std::size_t)alignment, true);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, (std::size_t)alignment, false);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocate(size, (std::size_t)alignment, false);
}

void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

#if QVT_REPLACES_C_ALLOCATOR
// glibc supports replacing its allocator by defining these in the program; forwarding to its own
// implementation keeps every block in one heap, whoever frees it.
extern "C"
{
    void* malloc(std::size_t size) noexcept
    {
        // Forwarding to the C library's allocator keeps one heap, so a block from either side may
        // be freed by the other.
        noteCLevel(true);
        return __libc_malloc(size);
    }

    void free(void* p) noexcept
    {
        // As with delete, freeing null is not counted.
        if (p != nullptr)
            noteCLevel(false);
        __libc_free(p);
    }

    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        noteCLevel(true);
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, std::size_t size) noexcept
    {
        // realloc(nullptr, n) counts one allocation, realloc(p, 0) one release, and realloc(p, n)
        // both, since the block may move.
        if (p == nullptr || size > 0)
            noteCLevel(true);
        if (p != nullptr)
            noteCLevel(false);
        return __libc_realloc(p, size);
    }

    void* memalign(std::size_t alignment, std::size_t size) noexcept
    {
        noteCLevel(true);
        return __libc_memalign(alignment, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        noteCLevel(true);
        // Served by the same aligned allocator as memalign.
        return __libc_memalign(alignment, size);
    }

    int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
    {
        // Rejected alignments return EINVAL without counting: on 64-bit, 16 passes, while 12 (not
        // a power of two) and 4 (smaller than a pointer) fail.
        if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        noteCLevel(true);
        void* p = __libc_memalign(alignment, size);
        // On failure *out is left untouched, and the failed attempt has still been counted.
        if (p == nullptr)
            return ENOMEM;
        *out = p;
        return 0;
    }

    void* valloc(std::size_t size) noexcept
    {
        noteCLevel(true);
        return __libc_valloc(size);
    }

    void* pvalloc(std::size_t size) noexcept
    {
        noteCLevel(true);
        return __libc_pvalloc(size);
    }
}
#endif
