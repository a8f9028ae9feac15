/*
 * Produces a 0..1 control signal per sample, either by reading one of five wave tables shared by
 * every unit or by stepping between random levels, then passing the result through one-pole
 * smoothing. The setters clamp their input and store it in relaxed atomics. On the render thread,
 * tickBlock, the beginTableWalk/next/endTableWalk sequence and advanceBlock each fetch the cached
 * increment, snap a synced LFO to the song position and move the phase on. Each leaves the phase
 * and output in atomics, and publishLiveValues copies them into the editor's Values. If
 * advanceBlock left a table wave, the output is rebuilt at that point with getSettledOutput.
 */
#include "engine/QvLfoUnit.h"
#include "engine/QvNoteLengths.h"

namespace
{
using namespace QvNoteLengths;

// The synced rates, slowest first: one cycle lasts the note.
constexpr Id syncedRates[] = {
    bars8, bars6, bars4, bars3, bars2, bars1_5, bars1, n1_2D,  n1_2,   n1_2T, n1_4D,
    n1_4,  n1_4T, n1_8D, n1_8,  n1_8T, n1_16D,  n1_16, n1_16T, n1_32D, n1_32, n1_32T,
};
// Every index into syncedRates is checked against numSyncedRates, so the list and the constant
// must stay the same length.
static_assert(std::size(syncedRates) == QvLfoUnit::numSyncedRates);

float clampedOrZero(float x, float lo, float hi) noexcept
{
    // A NaN maps to lo, so a NaN rate, offset or wave all become 0.
    return std::isnan(x) ? lo : juce::jlimit(lo, hi, x);
}
} // namespace

QvLfoUnit::QvLfoUnit()
{
    makeWaveformTables();
    random.setSeedRandomly();
}

void QvLfoUnit::makeWaveformTables()
{
    // The same for every unit: computed once and shared, read only.
    static const juce::AudioBuffer<float> tables = []
    {
        // The two extra points per channel stay zero from clear(); interpolation reads index + 1,
        // and index may reach tableLength.
        juce::AudioBuffer<float> t(5, tableLength + 2);
        t.clear();
        for (int i = 0; i < tableLength; ++i)
        {
            const double x = (double)i;
            const double pi = juce::MathConstants<double>::pi;
            const double e = x / 1024.0;
            // At i = 0 this gives 0.46 - 0.5 + 0.04 = 0, and near the middle it gives 0.46 + 0.5 +
            // 0.04 = 1, so the shape runs 0 to 1 to 0 across the table.
            t.setSample(0, i,
                        (float)(0.46 - 0.5 * std::cos(2.0 * pi * x / 2047.0) +
                                0.04 * std::cos(4.0 * pi * x / 2047.0)));
            // e runs from 0 to just under 2, so the value rises to 1 at i = 1024 and falls back
            // toward 0.
            t.setSample(1, i, (float)(e <= 1.0 ? e : 2.0 - e));
            t.setSample(2, i, (float)(x / 2048.0));
            t.setSample(3, i, (float)(1.0 - x / 2048.0));
            t.setSample(4, i, i < 1024 ? 1.0f : 0.0f);
        }
        return t;
    }();
    // Every unit points at the same function-local static, which is built only on the first call.
    waveTables = &tables;
}

void QvLfoUnit::setRate(float x)
{
    rate.store(clampedOrZero(x, 0.0f, 1.0f), std::memory_order_relaxed);
}

void QvLfoUnit::setRateSync(float x)
{
    synced.store(x > 0.0f, std::memory_order_relaxed);
}

void QvLfoUnit::setPhaseOffset(float x)
{
    // Scaling by 0.99 keeps the offset below one cycle: x = 1 stores 0.99.
    phaseOffset.store(0.99f * clampedOrZero(x, 0.0f, 1.0f), std::memory_order_relaxed);
}

void QvLfoUnit::setLfoWaveForm(float x)
{
    // The cast truncates, so x = 4.7 selects wave 4.
    const int w = (int)clampedOrZero(x, 0.0f, (float)(numWaves - 1));
    wave.store(w, std::memory_order_relaxed);
    if (w == randomWave)
        newRandomLevel.store(true, std::memory_order_relaxed);
}

double QvLfoUnit::getFreeRate(float x) noexcept
{
    // This is 0.1 x 200^x Hz: x = 0 gives 0.1 Hz, x = 0.5 gives about 1.41 Hz and x = 1 gives 20
    // Hz.
    return std::exp(5.2983174 * (double)x - 2.3025851);
}

double QvLfoUnit::getSyncedRate(int index, float tempo) noexcept
{
    // The negated test also rejects a NaN tempo.
    if (index < 0 || index >= numSyncedRates || !(tempo > 0.0f))
        return 0.0;
    return QvNoteLengths::get(syncedRates[index]).perSecond(tempo);
}

int QvLfoUnit::getSyncedRateIndex(float x) noexcept
{
    constexpr int last = numSyncedRates - 1;
    // Example: x = 0.5 gives 10.5, which truncates to index 10 (n1_4D), and x = 1 gives index 21.
    return juce::jlimit(0, last, (int)(clampedOrZero(x, 0.0f, 1.0f) * (float)last));
}

const char* QvLfoUnit::getSyncedRateName(int index) noexcept
{
    return juce::isPositiveAndBelow(index, numSyncedRates) ? QvNoteLengths::get(syncedRates[index]).name
                                                           : nullptr;
}

double QvLfoUnit::getRateHz() const noexcept
{
    const float x = rate.load(std::memory_order_relaxed);
    return synced.load(std::memory_order_relaxed) ? getSyncedRate(getSyncedRateIndex(x), getBpm())
                                                  : getFreeRate(x);
}

double QvLfoUnit::getPhaseIncrement() const noexcept
{
    return getRateHz() / (double)getSampleRate();
}

double QvLfoUnit::blockIncrement() noexcept
{
    const IncrementInputs now{rate.load(std::memory_order_relaxed), getBpm(), getSampleRate(),
                              synced.load(std::memory_order_relaxed)};
    // The cached rate starts at -1, so the first call always computes the increment.
    if (now.rate != incrementInputs.rate || now.bpm != incrementInputs.bpm ||
        now.sampleRate != incrementInputs.sampleRate || now.synced != incrementInputs.synced)
    {
        incrementInputs = now;
        const double hz =
            now.synced ? getSyncedRate(getSyncedRateIndex(now.rate), now.bpm) : getFreeRate(now.rate);
        cachedIncrement = hz / (double)now.sampleRate;
    }
    return cachedIncrement;
}

void QvLfoUnit::lockToSong(double ppq, bool playing) noexcept
{
    // A synced LFO stands where it would had it run since the song start: cycles per beat times beats.
    if (playing && synced.load(std::memory_order_relaxed))
    {
        // Example: 1 Hz at 120 bpm is 0.5 cycles per beat; at ppq 3 that is 1.5 cycles, so the
        // phase becomes 0.5. The phase offset is not part of this value.
        const double cycles = getRateHz() * 60.0 / (double)getBpm() * ppq;
        phase = cycles - std::floor(cycles);
    }
}

namespace
{
// Samples of the smoothing that getSettledOutput runs: 0.975^512 leaves a few millionths of the start.
constexpr int settleSamples = 512;
} // namespace

float QvLfoUnit::getSettledOutput(int w, double p, double increment) const noexcept
{
    const float* table = waveTables->getReadPointer(juce::jlimit(0, 4, w));
    const auto valueAt = [table](double x)
    {
        x -= std::floor(x);
        const double position = x * tableLength;
        // The clamp only catches rounding at the top; index + 1 may then read the zero guard.
        const int index = juce::jlimit(0, tableLength, (int)position);
        const float frac = (float)(position - index);
        return (1.0f - frac) * table[index] + frac * table[index + 1];
    };

    // The start is placed so the last of the 512 steps (i = 511) lands exactly on p.
    const double start = p - (settleSamples - 1) * increment;
    float o = valueAt(start);
    for (int i = 0; i < settleSamples; ++i)
        o = (39.0f * o + valueAt(start + i * increment)) * 0.025f;
    return std::abs(o) <= 1.0e-8f ? 0.0f : o;
}

void QvLfoUnit::advanceBlock(int n, double ppq, bool playing)
{
    if (n <= 0)
        return;
    const double increment = blockIncrement();
    // The phase is snapped to the song before it is advanced, so the snap describes the block's
    // first sample.
    lockToSong(ppq, playing);
    const int w = wave.load(std::memory_order_relaxed);
    const double offset = phaseOffset.load(std::memory_order_relaxed);

    if (w == randomWave)
    {
        // After table blocks, the random smoothing starts again from the current level, as
        // tickBlock does.
        if (!outputCurrent)
        {
            output = randomLevel;
            outputCurrent = true;
        }

        // One level for every wrap of the phase (and one at the block's first sample when asked for); the
        // smoothing then closes in on the last one.
        const double end = phase + n * increment;
        // Example: phase 0.9, increment 0.01 and n = 30 give end = 1.2, so one wrap.
        const int wraps = end > 1.0 ? (int)std::floor(end) : 0;
        const bool drawFirst = newRandomLevel.exchange(false, std::memory_order_relaxed);
        int sinceLastDraw = n;
        if (wraps > 0)
            sinceLastDraw = juce::jlimit(1, n, n - (int)std::ceil((std::floor(end) - phase) / increment) + 1);
        else if (drawFirst)
            sinceLastDraw = n;
        // One draw is made per wrap, plus one if a draw was requested. Only the last level drawn
        // is used as the smoothing target.
        for (int d = 0; d < wraps + (drawFirst ? 1 : 0); ++d)
            randomLevel = 0.5f + 0.5f * random.nextFloat();

        // This is tickBlock's 0.95-per-sample smoothing applied k times at once. For k = 21, about
        // 0.34 of the gap is left.
        output = randomLevel + (output - randomLevel) * std::pow(0.95f, (float)sinceLastDraw);
        if (std::abs(output) <= 1.0e-8f)
            output = 0.0f;
        phase = wraps > 0 ? end - std::floor(end) : end;

        livePhase.store((float)phase, std::memory_order_relaxed);
        liveOutput.store(output, std::memory_order_relaxed);
        settleWave.store(-1, std::memory_order_relaxed);
    }
    else
    {
        const double end = phase + n * increment;
        // The test is >= 1, which matches TableWalk::next.
        phase = end >= 1.0 ? end - std::floor(end) : end;
        // No table output is computed here; the next beginTableWalk settles it again from the
        // phase.
        outputCurrent = false;

        double p = phase + offset;
        p -= std::floor(p);
        livePhase.store((float)p, std::memory_order_relaxed);
        liveIncrement.store(increment, std::memory_order_relaxed);
        // The published phase includes the offset, because publishLiveValues rebuilds the output
        // from it.
        settleWave.store(juce::jlimit(0, 4, w), std::memory_order_relaxed);
    }
    hasOutput.store(true, std::memory_order_relaxed);
}

bool QvLfoUnit::beginTableWalk(TableWalk& walk, double ppq, bool playing) noexcept
{
    const int w = wave.load(std::memory_order_relaxed);
    // For the random wave this returns before touching the increment cache or the phase.
    if (w == randomWave)
        return false;

    const double increment = blockIncrement();
    lockToSong(ppq, playing);
    const double offset = phaseOffset.load(std::memory_order_relaxed);

    if (!outputCurrent)
    {
        // Read again after blocks of advanceBlock: the smoothing picks up where the wave stands.
        double p = phase + offset;
        // Without this step, the smoothing would resume from a value that is blocks out of date.
        output = getSettledOutput(w, p - std::floor(p), increment);
        outputCurrent = true;
    }
    // The walk works on copies; the unit only keeps the result once endTableWalk runs.
    walk = {waveTables->getReadPointer(juce::jlimit(0, 4, w)), phase, increment, offset, output};
    return true;
}

void QvLfoUnit::endTableWalk(const TableWalk& walk, int n) noexcept
{
    phase = walk.phase;
    output = walk.output;
    // If no samples were walked, the published phase is 0.
    livePhase.store(n > 0 ? (float)walk.tablePhase() : 0.0f, std::memory_order_relaxed);
    liveOutput.store(output, std::memory_order_relaxed);
    settleWave.store(-1, std::memory_order_relaxed);
    hasOutput.store(true, std::memory_order_relaxed);
}

void QvLfoUnit::tickBlock(float* out, int n, double ppq, bool playing)
{
    if (TableWalk walk{}; beginTableWalk(walk, ppq, playing))
    {
        for (int i = 0; i < n; ++i)
            out[i] = walk.next();
        endTableWalk(walk, n);
        return;
    }

    // The value is cached, so this repeats no work unless an input has changed.
    const double increment = blockIncrement();
    lockToSong(ppq, playing);
    if (!outputCurrent)
    {
        output = randomLevel;
        outputCurrent = true;
    }

    // Locals, so the stores to out need not be followed by reloads of the members.
    double ph = phase;
    float o = output, level = randomLevel;
    bool drawLevel = newRandomLevel.exchange(false, std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        ph += increment;
        // A requested draw happens on the first sample even without a wrap; floor is 0 then, so
        // the phase stays put.
        if (ph > 1.0 || drawLevel)
        {
            drawLevel = false;
            ph -= std::floor(ph);
            level = 0.5f + 0.5f * random.nextFloat();
        }
        // Each sample keeps 19/20 of the output and adds 1/20 of the level.
        o = (19.0f * o + level) * 0.05f;
        if (std::abs(o) <= 1.0e-8f)
            o = 0.0f;
        out[i] = o;
    }
    phase = ph;
    output = o;
    randomLevel = level;

    livePhase.store((float)phase, std::memory_order_relaxed);
    liveOutput.store(output, std::memory_order_relaxed);
    settleWave.store(-1, std::memory_order_relaxed);
    hasOutput.store(true, std::memory_order_relaxed);
}

void QvLfoUnit::publishLiveValues()
{
    const float p = livePhase.load(std::memory_order_relaxed);
    phaseValue = (double)p;
    // The phase is always copied, but the output is not updated until a render call has published
    // one.
    if (!hasOutput.load(std::memory_order_relaxed))
        return;
    const int w = settleWave.load(std::memory_order_relaxed);
    // A wave of 0 or more means advanceBlock stored no output, so 512 table reads are done here on
    // the calling thread.
    outputValue = (double)(w >= 0 ? getSettledOutput(w, p, liveIncrement.load(std::memory_order_relaxed))
                                  : liveOutput.load(std::memory_order_relaxed));
}
