#pragma once

#include <JuceHeader.h>
#include <atomic>
#include <cmath>

/** A decoded parameter copy: written by parameterChanged on any thread, read on the render thread.

    Each value stands alone (no ordering with other fields is promised), so relaxed loads and stores are
    enough and never block either side.
*/
template <typename T> class QvAtomicParam
{
public:
    QvAtomicParam() noexcept = default;
    QvAtomicParam(T initial) noexcept
        : value(initial)
    {
    }
    QvAtomicParam(const QvAtomicParam& other) noexcept
        : value(other.get())
    {
    }
    QvAtomicParam& operator=(const QvAtomicParam& other) noexcept
    {
        set(other.get());
        return *this;
    }

    T get() const noexcept { return value.load(std::memory_order_relaxed); }
    void set(T newValue) noexcept { value.store(newValue, std::memory_order_relaxed); }
    operator T() const noexcept { return get(); }
    QvAtomicParam& operator=(T newValue) noexcept
    {
        set(newValue);
        return *this;
    }

private:
    std::atomic<T> value{};
};

/** Decoding of parameter values that may arrive out of range (a corrupt state or preset): the integer
    part of x (truncated toward zero), clamped to lo..hi; NaN gives lo. Never overflows. */
inline int qvDecodeInt(float x, int lo, int hi) noexcept
{
    if (std::isnan(x))
        return lo;
    const float clamped = juce::jlimit((float)lo, (float)hi, x);
    return juce::jlimit(lo, hi, (int)clamped);
}

/** x clamped to lo..hi; NaN gives lo. */
inline float qvDecodeFloat(float x, float lo, float hi) noexcept
{
    if (std::isnan(x))
        return lo;
    return juce::jlimit(lo, hi, x);
}

/** Remainder of a / b that is never negative (b > 0). */
inline int qvPositiveMod(int a, int b) noexcept
{
    jassert(b > 0);
    const int r = a % b;
    return r < 0 ? r + b : r;
}

/** floor(a / b) for b > 0, also for negative a. */
inline int qvFloorDiv(int a, int b) noexcept
{
    jassert(b > 0);
    return (a - qvPositiveMod(a, b)) / b;
}
