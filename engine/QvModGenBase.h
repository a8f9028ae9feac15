#pragma once

#include <JuceHeader.h>
#include <atomic>

/** Base of the modulation generators that run freely (the LFO): sample rate, tempo and the block call.

    Threads: the setters run on any thread (relaxed atomics); tickBlock and reset on the render thread;
    publishLiveValues on the message thread.
*/
class QvModGenBase
{
public:
    QvModGenBase() = default;
    virtual ~QvModGenBase() = default;

    /** Render thread: writes n output samples in 0..1. ppq is the host's quarter-note position at the
        block start, playing whether the host transport runs. */
    virtual void tickBlock(float* out, int n, double ppq, bool playing) {}

    /** Rate in Hz; 0 or below (or not a number) gives 44100. */
    virtual void setSampleRate(float rate);
    /** Tempo in beats per minute; 0 or below is ignored. */
    virtual void setBpm(float newBpm);
    virtual void reset() {}
    virtual void setParameter(int, float) {}

    /** Message thread: copies the live state the render thread left in atomics into the editor's Values. */
    virtual void publishLiveValues() {}

    float getSampleRate() const noexcept { return sampleRate.load(std::memory_order_relaxed); }
    float getBpm() const noexcept { return bpm.load(std::memory_order_relaxed); }

protected:
    std::atomic<float> sampleRate{44100.0f};
    std::atomic<float> bpm{120.0f};

private:
    JUCE_DECLARE_NON_COPYABLE(QvModGenBase)
};
