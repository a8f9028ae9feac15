#include "ModAllocationCounter.h"
#include <atomic>
#include <cstddef>

namespace
{
std::atomic<int> allocations{0};
thread_local bool counting = false;

void noteAllocation() noexcept
{
    if (counting)
        allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers own malloc; they report every allocation to a hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace
{
void onMalloc(const volatile void*, std::size_t)
{
    noteAllocation();
}
void onFree(const volatile void*) {}
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace
#else
// glibc: the test binary's own malloc family wins over the library's and forwards to it; operator new
// allocates through malloc, so it is counted too.
extern "C"
{
    void* __libc_malloc(std::size_t);
    void* __libc_calloc(std::size_t, std::size_t);
    void* __libc_realloc(void*, std::size_t);

    void* malloc(std::size_t size)
    {
        noteAllocation();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc(count, size);
    }

    void* realloc(void* ptr, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc(ptr, size);
    }
}
#endif

ModAllocationCounter::ModAllocationCounter()
{
    allocations.store(0);
    counting = true;
}

ModAllocationCounter::~ModAllocationCounter()
{
    counting = false;
}

int ModAllocationCounter::getCount() const
{
    return allocations.load();
}
