#include "ModAllocationCounter.h"

int ModAllocationCounter::getCount() const
{
    return (int)check.getAllocations();
}
