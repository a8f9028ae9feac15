#pragma once

#include "support/ScopedAllocationCheck.h"

/** Counts the heap allocations (malloc family and operator new) that the calling thread makes while it
    exists. For tests that pin render-thread code as allocation-free; a view of ScopedAllocationCheck,
    which owns the test binary's allocation hooks. */
class ModAllocationCounter
{
public:
    int getCount() const;

private:
    ScopedAllocationCheck check;
};
