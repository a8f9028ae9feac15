#pragma once

/** Counts the heap allocations (malloc family and operator new) that the calling thread makes while it
    exists. For tests that pin render-thread code as allocation-free; one counter at a time. */
class ModAllocationCounter
{
public:
    ModAllocationCounter();
    ~ModAllocationCounter();

    int getCount() const;
};
