#include "engine/QvMasterClock.h"

namespace
{
constexpr int chainerPeriods[] = {4, 8, 16};

/** For x > 0: 2^e, where frexp(x) gives exponent e (x lies in [2^(e-1), 2^e)), and 2^(e-53), the spacing
    of doubles there. Read from the bits where both are normal numbers (the library calls cost more than the
    rest of a quiet stretch), from frexp and ldexp elsewhere. */
void binadeOf(double x, double& top, double& spacing) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = (int)((bits >> 52) & 0x7ff); // e + 1022 for a normal x
    const auto powerOfTwo = [](int biasedExponent)
    {
        const auto b = (std::uint64_t)biasedExponent << 52;
        double d = 0.0;
        std::memcpy(&d, &b, sizeof d);
        return d;
    };
    if (biased > 53 && biased < 2046)
    {
        top = powerOfTwo(biased + 1);
        spacing = powerOfTwo(biased - 52);
        return;
    }
    int exponent = 0;
    std::frexp(x, &exponent);
    top = std::ldexp(1.0, exponent);
    spacing = std::ldexp(1.0, exponent - 53);
}

/** Moves phase over the next samples (at most maxCount) in which adding increment once per sample keeps it
    inside step `step` of the cycle, to exactly where that per-sample sum would leave it, and returns their
    number; 0 when the next sample needs a look of its own. */
int skipQuietSamples(double& phase, double increment, int step, int maxCount) noexcept
{
    if (maxCount <= 0 || step < 0 || !(phase > 0.0) || (int)(phase * 16.0) != step)
        return 0;

    // Inside one binade [2^(e-1), 2^e) each addition adds the same amount, the increment rounded to the
    // binade's spacing, unless the increment lies halfway between two spacings (then the rounding follows
    // the last bit, which the second sum catches). k additions are then phase + k x that amount, exactly.
    double top = 0.0, spacing = 0.0;
    binadeOf(phase, top, spacing);
    const double added = (phase + increment) - phase;
    const double nextOnGrid = phase + spacing;
    if (!(added > 0.0) || added > phase || (nextOnGrid + increment) - nextOnGrid != added)
        return 0;

    // Up to the next step's start or the binade's end, whichever comes first.
    const double limit = std::min(top, (double)(step + 1) / 16.0);
    int k = (int)std::min((double)maxCount, std::floor((limit - phase) / added));
    while (k > 0 && phase + (double)k * added >= limit)
        --k;
    if (k > 0)
        phase += (double)k * added;
    return juce::jmax(0, k);
}
} // namespace

QvMasterClock::QvMasterClock()
{
    recompute();
}

void QvMasterClock::setSampleRate(float rate, int)
{
    sampleRate = rate > 0.0f ? rate : 44100.0f;
    recompute();
}

void QvMasterClock::setBpm(float newBpm)
{
    bpm = newBpm > 0.0f ? newBpm : 120.0f;
    recompute();
}

void QvMasterClock::setClock(float x)
{
    clockIndex = qvDecodeInt(x, 0, QvClockRates::maxIndex);
    rateChanged.store(true, std::memory_order_release);
}

void QvMasterClock::setSwingAmount(float x)
{
    swingAmount = qvDecodeFloat(x, 0.0f, 1.0f);
}

void QvMasterClock::setChainerIncControl(float x)
{
    chainerPeriod = chainerPeriods[qvDecodeInt(x, 0, 2)];
}

void QvMasterClock::recompute() noexcept
{
    const auto rate = QvClockRates::get(appliedClockIndex);
    const double secondsPerBeat = 60.0 / (double)bpm;
    barPhaseInc = 1.0 / (secondsPerBeat * 4.0 * (double)rate.base) * (double)rate.factor / (double)sampleRate;
    stepPhaseInc = barPhaseInc * 16.0;
    cyclesPerQuarter = (double)rate.factor / (4.0 * (double)rate.base);
}

void QvMasterClock::takeRateChange() noexcept
{
    // A plain load first: the exchange is a locked operation, and it runs twice a block.
    if (!rateChanged.load(std::memory_order_relaxed) ||
        !rateChanged.exchange(false, std::memory_order_acquire))
        return;
    appliedClockIndex = clockIndex;
    recompute();
    // The old phase means nothing at the new rate: the next re-lock starts a fresh count.
    cycleCount = 0;
    barPhase = 0.0;
    lastReportedCount = -1;
}

void QvMasterClock::reset()
{
    takeRateChange();
    barPhase = 0.0;
    lastStep = -1;
    lastReportedCount = -1;
    cycleCount = 0;
    chainerCount = 0;
    chainerStepCounter = 0;
}

void QvMasterClock::relock(double ppq)
{
    takeRateChange();

    const double x = ppq * cyclesPerQuarter;
    const double hostPhase = x - std::floor(x);

    if (ppq < lastPpq)
    {
        cycleCount = 0;
        barPhase = hostPhase;
        lastReportedCount = -1;
    }
    else
    {
        // Whole cycles from our own count, the fraction from the host: a cycle that ended right at the
        // block's start is counted, one that the sum ran into early is not counted twice.
        const int cycles = juce::jmax(0, (int)std::lround((double)cycleCount + barPhase - hostPhase));
        double position = ((double)cycles + hostPhase) * 16.0; // in steps

        // The host may lie a hair behind our sum; stepping back into the previous step would report it again.
        // Further back than that, the host has moved (a jump forward that lands earlier in the cycle).
        if (lastReportedCount >= 0 && position < (double)lastReportedCount &&
            position > (double)lastReportedCount - 1.0)
            position = (double)lastReportedCount;

        cycleCount = (int)(position / 16.0);
        barPhase = position / 16.0 - (double)cycleCount;
    }
    lastPpq = ppq;
}

float QvMasterClock::currentSwing(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i,
                                  bool modulated) const noexcept
{
    float amount = swingAmount;
    if (modulated)
    {
        float m = 0.0f;
        for (int k = 0; k < juce::jmin(4, ids.size(), mod.getNumChannels()); ++k)
            if (ids[k] == swing && i < mod.getNumSamples())
                m += mod.getSample(k, i);
        amount += juce::jlimit(-1.0f, 1.0f, m);
    }
    return juce::jlimit(0.0f, maxSwing, amount);
}

bool QvMasterClock::processBlock(int& step, int& offset, int& chainerCountOut,
                                 const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                 int numSamples)
{
    takeRateChange();

    const int period = chainerPeriod;
    chainerStepCounter = lastStep % period; // -1 after a reset: the first step is not a boundary
    const bool swingModulated = ids.contains(swing);
    bool fired = false;

    for (int i = 0; i < numSamples; ++i)
    {
        // Between steps the sum only moves the phase: those samples go in one step.
        if (const int quiet = skipQuietSamples(barPhase, barPhaseInc, lastStep, numSamples - i); quiet > 0)
        {
            i += quiet - 1;
            continue;
        }

        barPhase += barPhaseInc;
        if (barPhase > 1.0)
        {
            barPhase -= 1.0;
            ++cycleCount;
        }

        const int s = juce::jlimit(0, 15, (int)(barPhase * 16.0));
        if (s == lastStep)
            continue;

        if ((s & 1) != 0)
        {
            // The delay already waited carries into later blocks until the odd step is reported.
            swingPhase += stepPhaseInc;
            if (swingPhase < (double)currentSwing(mod, ids, i, swingModulated))
                continue;
            swingPhase = 0.0;
        }

        lastStep = s;
        lastReportedCount = cycleCount * 16 + s;
        step = lastReportedCount;
        offset = i;
        fired = true;
        if (++chainerStepCounter >= period)
        {
            chainerStepCounter = 0;
            ++chainerCount;
        }
    }

    chainerCountOut = chainerCount;
    return fired;
}
