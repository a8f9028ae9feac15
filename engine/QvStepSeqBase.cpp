/*
 * Runs a step sequencer that writes, for each sample, the output value of its current step.
 * processBlock derives a per-sample phase increment from speed, tempo and sample rate, realigns
 * the phase to the host position while playing, and lets incPhase advance it. incPhase turns the
 * phase into a running step count and asks QvDirectionWalker for the step. Setters store atomics
 * read on the render thread.
 */
#include "engine/QvStepSeqBase.h"
#include "engine/QvDirectionWalker.h"
#include "engine/QvAtomicParam.h"
#include "engine/QvNoteLengths.h"

namespace
{
using namespace QvNoteLengths;

// The speeds, shortest step first: a step lasts the note.
constexpr Id speeds[] = {
    n1_128, n1_64, n1_32T, n1_64D, n1_32, n1_16T, n1_32D, n1_16, n1_8T, n1_16D,
    n1_8,   n1_4T, n1_8D,  n1_4,   n1_2T, n1_4D,  n1_2,   n1_1T, n1_2D, n1_1,
};
static_assert(std::size(speeds) == QvStepSeqBase::numSpeeds);
} // namespace

QvStepSeqBase::QvStepSeqBase()
{
    random.setSeedRandomly();
}

void QvStepSeqBase::setSampleRate(float rate)
{
    // Non-positive or non-finite rates fall back to 44100, so the increment never divides by zero.
    sampleRate.store(rate > 0.0f && std::isfinite(rate) ? rate : 44100.0f, std::memory_order_relaxed);
}

void QvStepSeqBase::setBpm(float newBpm)
{
    bpm.store(newBpm > 0.0f && std::isfinite(newBpm) ? newBpm : 120.0f, std::memory_order_relaxed);
}

void QvStepSeqBase::setSeqDir(float x)
{
    direction.store(qvDecodeInt(x, 0, 5), std::memory_order_relaxed);
}

void QvStepSeqBase::setSeqSpeed(float x)
{
    speed.store(qvDecodeInt(std::isnan(x) ? x : std::round(x), 0, numSpeeds - 1), std::memory_order_relaxed);
}

void QvStepSeqBase::setSeqStepSize(float x)
{
    // Sizes run from minSize to numSteps.
    size.store(qvDecodeInt(x, 0, numSteps - minSize) + minSize, std::memory_order_relaxed);
}

double QvStepSeqBase::getStepRate(int speedIndex, float tempo) noexcept
{
    return QvNoteLengths::get(speeds[juce::jlimit(0, numSpeeds - 1, speedIndex)]).perSecond(tempo);
}

const char* QvStepSeqBase::getSpeedName(int speedIndex) noexcept
{
    return QvNoteLengths::get(speeds[juce::jlimit(0, numSpeeds - 1, speedIndex)]).name;
}

double QvStepSeqBase::getPhaseIncrement() const noexcept
{
    // Steps per second over sample rate gives steps per sample, and dividing by numSteps gives
    // cycles per sample, since one cycle spans every step. Example: 8 steps per second at 48000 Hz
    // over 16 steps gives about 0.0000104.
    return getStepRate(getSpeed(), bpm.load(std::memory_order_relaxed)) /
           (double)sampleRate.load(std::memory_order_relaxed) / numSteps;
}

void QvStepSeqBase::processBlock(float* out, int n, double ppq, bool playing)
{
    const double increment = getPhaseIncrement();

    if (playing)
    {
        if (lastPpq > ppq)
            cycleCount = 0; // the host jumped back (a loop)

        // Cycles since the song start: cycles per beat (tempo-free) times beats.
        const double cycles = increment * (double)sampleRate.load(std::memory_order_relaxed) * 60.0 /
                              (double)bpm.load(std::memory_order_relaxed) * ppq;
        phase = cycles - std::floor(cycles);
        lastPpq = ppq;
    }

    int offset = 0;
    const int step = incPhase(offset, n, increment);

    if (step == previousStep)
    {
        juce::FloatVectorOperations::fill(out, getStepOutputValue(previousStep), n);
        return;
    }

    juce::FloatVectorOperations::fill(out, getStepOutputValue(step), n);
    // The phase crossed a cycle end in this block, so samples before offset keep the previous
    // step's value.
    if (offset >= 1)
        juce::FloatVectorOperations::fill(out, getStepOutputValue(previousStep), offset);
    previousStep = step;
    livePosition.store(step, std::memory_order_relaxed);
}

int QvStepSeqBase::incPhase(int& offset, int n, double increment)
{
    running = true;
    offset = 0;

    const double end = phase + n * increment;
    if (end >= 1.0 && n > 0)
    {
        // The first sample i at which phase + (i + 1) x increment reaches the cycle end.
        int i = (int)juce::jlimit(0.0, (double)(n - 1), std::ceil((1.0 - phase) / increment) - 1.0);
        while (i > 0 && phase + i * increment >= 1.0)
            --i;
        while (i < n - 1 && phase + (i + 1) * increment < 1.0)
            ++i;
        offset = i;

        const double wholeCycles = std::floor(end);
        cycleCount += (int)wholeCycles;
        phase = end - wholeCycles;
    }
    else
        phase = end;

    const int position = juce::jlimit(0, numSteps - 1, (int)std::floor(phase * 16.0001));
    // The count grows by numSteps per cycle, so the walker is asked once per new step, not once
    // per block.
    const int count = numSteps * cycleCount + position;

    if (count != lastCount)
    {
        lastCount = count;
        int walkPos = lastResult; // the walk moves on from the last step (the window starts at 0)
        lastResult = QvDirectionWalker::stepForCount(getDirection(), count, 0, getSize(), walkPos, random);
    }

    // A -1 from the walker is played as step 0.
    return lastResult == -1 ? 0 : lastResult;
}

void QvStepSeqBase::reset()
{
    // Only a sequencer that has processed a block since the last reset is rewound.
    if (!running)
        return;
    running = false;
    cycleCount = 0;
    lastResult = -1;
    lastCount = 0;
    livePosition.store(0, std::memory_order_relaxed);
}

void QvStepSeqBase::publishLiveValues()
{
    positionValue = livePosition.load(std::memory_order_relaxed);
}
