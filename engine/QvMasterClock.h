#pragma once

#include <JuceHeader.h>
#include "engine/ModTargets.h"
#include "engine/QvAtomicParam.h"
#include "engine/QvClockRates.h"

/** Divides the host's timeline into steps: a phase over a cycle of 16 steps at one of the QvClockRates,
   re-locked to the host's quarter-note position at the start of every running block, reporting at most one
   step per block with its sample offset, delaying odd steps by the swing, and counting the boundaries at
   which the pattern chainer moves on.

    Threads: setClock, setSwingAmount and setChainerIncControl may run on any thread (relaxed atomics, a
    rate change is taken over at the next block); everything else runs on the render thread, or in
    prepareToPlay while no block runs.
*/
class QvMasterClock : public ModTargets
{
public:
    static constexpr float maxSwing = 0.79f;

    QvMasterClock();

    /** rate in Hz; not above 0 gives 44100. */
    void setSampleRate(float rate, int blockSize);
    /** Host tempo; not above 0 gives 120. */
    void setBpm(float newBpm);
    /** "global_clock" 0..QvClockRates::maxIndex (clamped). Restarts the cycle count at the next block. */
    void setClock(float x);
    /** "global_swing" 0..1 (clamped). */
    void setSwingAmount(float x);
    /** "chainer_speed": 0 gives a chainer slot of 4 steps, 1 of 8, 2 or more of 16. */
    void setChainerIncControl(float x);

    /** Start of a run: phase, last step and counters back to the start. The swing wait is kept. */
    void reset();

    /** Aligns the phase to the host's quarter-note position ppq (>= 0) at the start of a running block.
        A position behind the last one (a loop, a jump back) restarts the cycle count. Otherwise the phase
        is carried forward: a cycle that ends at the block's start is counted, and a position less than a step
        behind the one last reported (the host a hair behind our own sum) never moves the phase back into the
        step before it, so each step is reported exactly once. */
    void relock(double ppq);

    /** Advances over numSamples samples. Returns true when a step is reported: step = the running count
        (cycle count x 16 + step in the cycle) and offset = its sample 0..numSamples-1; when several steps
        fall in the block, the last one. chainerCount always receives the chainer count. mod and ids are the
        block's modulation channels and their target ids, read only. */
    bool processBlock(int& step, int& offset, int& chainerCount, const juce::AudioBuffer<float>& mod,
                      const juce::Array<int>& ids, int numSamples);

    // Read-outs for tests and the engine (render thread).
    int getCycleCount() const noexcept { return cycleCount; }
    double getBarPhase() const noexcept { return barPhase; }
    int getLastStep() const noexcept { return lastStep; }
    double getStepPhaseInc() const noexcept { return stepPhaseInc; }
    double getSamplesPerStep() const noexcept { return 1.0 / stepPhaseInc; }
    int getChainerCount() const noexcept { return chainerCount; }

private:
    void recompute() noexcept;
    void takeRateChange() noexcept;
    float currentSwing(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i,
                       bool modulated) const noexcept;

    float sampleRate = 44100.0f;
    float bpm = 1.0f;
    QvAtomicParam<float> swingAmount{0.0f};
    QvAtomicParam<int> clockIndex{1};
    QvAtomicParam<int> chainerPeriod{16};
    std::atomic<bool> rateChanged{false};

    // Render thread only. Phases are kept in double so that the per-sample sum and the host's position agree.
    int appliedClockIndex = 1;
    double barPhase = 0.0, barPhaseInc = 0.0, stepPhaseInc = 0.0, cyclesPerQuarter = 0.0;
    double swingPhase = 0.0;
    double lastPpq = 0.0;
    int lastStep = -1;
    int lastReportedCount = -1; // running count of the last report, -1 when none counts for the re-lock
    int cycleCount = 0;
    int chainerCount = 0;
    int chainerStepCounter = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMasterClock)
};
