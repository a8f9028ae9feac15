#pragma once

#include <JuceHeader.h>
#include <atomic>

/** Base of the modulation step and grid sequencers: 16 steps run at one of 20 note lengths ("1/128" to
    "1/1"), over a window of the first 2 to 16 steps, in one of the six running directions, locked to the
    host's quarter-note position. The running count is 16 x completed 16-step cycles + the position in the
    current cycle; the step is evaluated once per block from the phase at the block's end, and only the
    change at the end of a cycle is placed at its sample.

    Threads: the setters on any thread (decoded into relaxed atomics); processBlock and reset on the
    render thread, which leaves the current step in an atomic; publishLiveValues on the message thread,
    which copies it into the position Value the editor follows.
*/
class QvStepSeqBase
{
public:
    static constexpr int numSteps = 16;
    /** The shortest window: size value 0 runs this many steps. */
    static constexpr int minSize = 2;
    static constexpr int numSpeeds = 20;

    QvStepSeqBase();
    virtual ~QvStepSeqBase() = default;

    /** Render thread: writes n output samples. ppq is the host's quarter-note position at the block start;
        while playing the phase is locked to it, otherwise it runs on. */
    void processBlock(float* out, int n, double ppq, bool playing);

    /** Render thread: after a run, starts again from the first step at the next block (cycle count 0). */
    void reset();

    /** Rate in Hz; 0 or below gives 44100. */
    void setSampleRate(float rate);
    /** Tempo; 0 or below gives 120. */
    void setBpm(float newBpm);
    /** "mod_stepseq1_dir": direction 0..5 (truncated, clamped). */
    void setSeqDir(float x);
    /** "mod_stepseq1_spd": speed index 0..19 (rounded, clamped); 7 is "1/16". */
    void setSeqSpeed(float x);
    /** "mod_stepseq1_size": 0..14 gives 2..16 steps. */
    void setSeqStepSize(float x);

    int getDirection() const noexcept { return direction.load(std::memory_order_relaxed); }
    int getSpeed() const noexcept { return speed.load(std::memory_order_relaxed); }
    int getSize() const noexcept { return size.load(std::memory_order_relaxed); }

    /** Steps per second of speed index 0..19 at bpm (m / (bar x L), bar = 240 / bpm seconds). */
    static double getStepRate(int speedIndex, float bpm) noexcept;
    /** The name of speed index 0..19 ("1/128" .. "1/1"); an index outside is clamped. */
    static const char* getSpeedName(int speedIndex) noexcept;
    /** Phase increment per sample: a 16-step cycle is 1.0. */
    double getPhaseIncrement() const noexcept;

    /** Message thread: the current step (0..15) for the editor. */
    juce::Value& getStepPosSource() noexcept { return positionValue; }
    void publishLiveValues();

    /** Render-thread state, for tests. */
    double getPhase() const noexcept { return phase; }
    int getCycleCount() const noexcept { return cycleCount; }
    int getPreviousStep() const noexcept { return previousStep; }
    bool isRunning() const noexcept { return running; }
    /** Pins the random directions (tests). */
    void setRandomSeed(juce::int64 seed) { random.setSeed(seed); }

protected:
    /** Output value (0..1) of step 0..15, or of "no step yet" (-1). Render thread. */
    virtual float getStepOutputValue(int step) const noexcept = 0;

private:
    /** Advances the phase over n samples; returns the step to play and the sample at which a cycle ended. */
    int incPhase(int& offset, int n, double increment);

    std::atomic<float> sampleRate{44100.0f};
    std::atomic<float> bpm{120.0f};
    std::atomic<int> direction{0};
    std::atomic<int> speed{7};
    std::atomic<int> size{numSteps};

    // Render thread only.
    double phase = 0.0;
    int cycleCount = 0;
    int previousStep = -1;
    double lastPpq = 0.0;
    int lastResult = -1;
    int lastCount = 0;
    bool running = true;
    juce::Random random;

    std::atomic<int> livePosition{0};
    juce::Value positionValue{juce::var(0)};

    JUCE_DECLARE_NON_COPYABLE(QvStepSeqBase)
};
