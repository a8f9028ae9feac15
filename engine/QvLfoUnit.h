#pragma once

#include "engine/QvModGenBase.h"

#if defined(__GNUC__)
#define QVT_UNLIKELY(x) __builtin_expect(!!(x), 0)
#else
#define QVT_UNLIKELY(x) (x)
#endif

/** The low-frequency oscillator of a modulation generator: one control signal in 0..1 per sample from
    one of five wave tables ("Sin", "Tri", "Up", "Down", "Squ") or from random levels ("Rnd"), at a free
    rate (0.1 to 20 Hz) or at one of 22 rates locked to the host tempo. Every output passes a one-pole
    smoothing (1/40 per sample for the tables, 1/20 for the random levels).

    Threads: the setters on any thread (decoded into relaxed atomics); tickBlock on the render thread,
    which leaves the live phase and output in atomics; publishLiveValues on the message thread, which
    copies them into the phase and output Values the editor follows.
*/
class QvLfoUnit : public QvModGenBase
{
public:
    static constexpr int numWaves = 6;
    static constexpr int randomWave = 5;
    static constexpr int tableLength = 2048;
    static constexpr int numSyncedRates = 22;

    QvLfoUnit();
    ~QvLfoUnit() override = default;

    void tickBlock(float* out, int n, double ppq, bool playing) override;

    /** One block of a table wave's samples, walked one at a time in locals (so a caller can interleave
        it with other per-sample work): beginTableWalk, next() once per sample, endTableWalk. The samples
        are tickBlock's, bit for bit. */
    struct TableWalk
    {
        const float* table;
        double phase, increment, offset;
        float output;

        /** The table phase of the sample last walked (offset included). */
        double tablePhase() const noexcept
        {
            // The offset lies in 0..0.99, so std::floor is needed only past the wrap.
            double p = phase + offset;
            if (p >= 1.0 || p < 0.0)
                p -= std::floor(p);
            return p;
        }

        float next() noexcept
        {
            phase += increment;
            if (phase >= 1.0)
                phase -= std::floor(phase);

            const double position = tablePhase() * tableLength;
            const int index = juce::jlimit(0, tableLength, (int)position);
            const float frac = (float)(position - index);
            const float v = (1.0f - frac) * table[index] + frac * table[index + 1];

            // A branch rather than a select keeps the rare snap to zero off the chain from one sample to the
            // next.
            output = (39.0f * output + v) * 0.025f;
            if (QVT_UNLIKELY(std::abs(output) <= 1.0e-8f))
                output = 0.0f;
            return output;
        }
    };
    /** Render thread: starts a block at the host position ppq when the wave is a table wave; false (and
        nothing changed) for the random levels, which only tickBlock plays. */
    bool beginTableWalk(TableWalk& walk, double ppq, bool playing) noexcept;
    /** Render thread: keeps where a walk of n samples ended, as tickBlock does at a block's end. */
    void endTableWalk(const TableWalk& walk, int n) noexcept;
    /** Render thread: moves on over n samples as tickBlock would but writes no output, for an LFO no
        matrix slot reads. The phase (and the random levels) move on in one step; the output the editor
        shows is worked out when it is published, and again by the next tickBlock. */
    void advanceBlock(int n, double ppq, bool playing);
    /** No effect on the output or the phase: the LFO runs on across stops. */
    void reset() override {}
    void publishLiveValues() override;

    /** "mod_lfo1_rate", 0..1: free rate 0.1 x 200^x Hz, or (when synced) synced rate index x x 21. */
    void setRate(float x);
    /** "mod_lfo1_ratesync": locked to the tempo when x > 0. */
    void setRateSync(float x);
    /** "mod_lfo1_phase", 0..1: shifts the table waves by 0.99 x x of a cycle. */
    void setPhaseOffset(float x);
    /** "mod_lfo1_wave", 0..5; switching to the random wave draws a new level on the next sample. */
    void setLfoWaveForm(float x);

    /** Free rate in Hz for the rate value x (0..1). */
    static double getFreeRate(float x) noexcept;
    /** Rate in Hz of synced entry index (0 "8Bar" .. 21 "1/32T") at bpm; 0 outside the table. */
    static double getSyncedRate(int index, float bpm) noexcept;
    /** The synced entry a rate value selects: x x 21 truncated, clamped to 0..21. */
    static int getSyncedRateIndex(float x) noexcept;
    /** The name of synced entry index ("8Bar" .. "1/32T"), or nullptr outside 0..21. */
    static const char* getSyncedRateName(int index) noexcept;

    /** Current rate in Hz and its phase increment per sample (any thread). */
    double getRateHz() const noexcept;
    double getPhaseIncrement() const noexcept;
    int getWave() const noexcept { return wave.load(std::memory_order_relaxed); }
    float getPhaseOffset() const noexcept { return phaseOffset.load(std::memory_order_relaxed); }

    /** Point i (0..2049) of wave table w (0..4); points 2048 and 2049 are the zero guard. */
    float getTablePoint(int w, int i) const noexcept { return waveTables->getSample(w, i); }

    /** Render-thread state, for tests: the phase (0..1) and the last output sample (after advanceBlock, the
        sample before it). */
    double getPhase() const noexcept { return phase; }
    float getOutput() const noexcept { return output; }
    /** Pins the random levels (tests). */
    void setRandomSeed(juce::int64 seed) { random.setSeed(seed); }

    juce::Value& getPhaseValue() noexcept { return phaseValue; }
    juce::Value& getOutputValue() noexcept { return outputValue; }

    /** The smoothed output of table wave w (0..4) after running into the table phase p (offset included)
        at increment per sample, from the wave's shape alone: what tickBlock's smoothing holds there to
        within a few millionths. Any thread. */
    float getSettledOutput(int w, double p, double increment) const noexcept;

private:
    void makeWaveformTables();
    /** Moves the phase to the song position of a synced LFO while playing. */
    void lockToSong(double ppq, bool playing) noexcept;
    /** Render thread: getPhaseIncrement, worked out again only when the rate, sync, tempo or sample rate
        has changed (the free rate costs an exponential). */
    double blockIncrement() noexcept;

    std::atomic<float> rate{0.5f};
    std::atomic<bool> synced{false};
    std::atomic<float> phaseOffset{0.0f};
    std::atomic<int> wave{0};
    std::atomic<bool> newRandomLevel{false};

    // Render thread only.
    const juce::AudioBuffer<float>* waveTables = nullptr;
    double phase = 0.0;
    float output = 0.0f;
    float randomLevel = 0.0f;
    bool outputCurrent = true; // false once advanceBlock has left the smoothing of a table wave behind
    struct IncrementInputs
    {
        float rate = -1.0f, bpm = 0.0f, sampleRate = 0.0f;
        bool synced = false;
    } incrementInputs;
    double cachedIncrement = 0.0;
    juce::Random random;

    // Render thread -> message thread. settleWave >= 0: the output is worked out at publication from that
    // table wave, the phase and the increment.
    std::atomic<float> livePhase{0.0f}, liveOutput{0.0f};
    std::atomic<double> liveIncrement{0.0};
    std::atomic<int> settleWave{-1};
    std::atomic<bool> hasOutput{false};

    // Message thread only.
    juce::Value phaseValue{juce::var(0.0)};
    juce::Value outputValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvLfoUnit)
};
