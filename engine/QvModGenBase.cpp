/*
 * Checks the tempo and sample rate before storing them in the relaxed atomics that the render
 * thread reads.
 */
#include "engine/QvModGenBase.h"

void QvModGenBase::setSampleRate(float rate)
{
    sampleRate.store(rate > 0.0f && std::isfinite(rate) ? rate : 44100.0f, std::memory_order_relaxed);
}

void QvModGenBase::setBpm(float newBpm)
{
    if (newBpm > 0.0f && std::isfinite(newBpm))
        bpm.store(newBpm, std::memory_order_relaxed);
}
