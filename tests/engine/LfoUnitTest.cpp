/*
 * Exercises QvLfoUnit's wave tables, the mapping of the rate control to free and tempo-synced
 * frequencies, the guarding of tempo and sample-rate input, re-phasing from the host position, the
 * phase offset, one-pole output smoothing, the random wave's range and the publishing of live
 * values. The local tick helper runs tickBlock into a fresh buffer so each test can inspect the
 * per-sample output. A unit that only calls advanceBlock is checked against one that runs every
 * sample, sample by sample, so the cheaper path must leave the same phase and smoothed output.
 */
#include "engine/QvLfoUnit.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// The defaults describe a stopped host at position 0, so the LFO free-runs and host re-phasing
// never applies.
std::vector<float> tick(QvLfoUnit& lfo, int n, double ppq = 0.0, bool playing = false)
{
    std::vector<float> out((size_t)n);
    lfo.tickBlock(out.data(), n, ppq, playing);
    return out;
}
} // namespace

TEST(LfoUnit, WaveTablesHoldTheirShapes)
{
    struct Case
    {
        int wave, point;
        float expected;
    };
    // Wave 0 must match the given cosine sum over 2047 intervals, wave 1 rises from 0 to 1 at
    // point 1024 and falls back, wave 2 is point / 2048, wave 3 starts at 1 and is 0.5 midway, and
    // wave 4 is 1 for the first 1024 points and 0 after.
    const Case cases[] = {
        {0, 0, 0.0f},
        {0, 1023, 0.999999f},
        {0, 1024, 0.999999f},
        {0, 2047, 0.0f},
        {0, 512,
         0.46f - 0.5f * (float)std::cos(2.0 * juce::MathConstants<double>::pi * 512 / 2047) +
             0.04f * (float)std::cos(4.0 * juce::MathConstants<double>::pi * 512 / 2047)},
        {1, 0, 0.0f},
        {1, 512, 0.5f},
        {1, 1024, 1.0f},
        {1, 1536, 0.5f},
        {1, 2047, 1.0f / 1024},
        {2, 0, 0.0f},
        {2, 1024, 0.5f},
        {2, 2047, 2047.0f / 2048},
        {3, 0, 1.0f},
        {3, 1024, 0.5f},
        {4, 0, 1.0f},
        {4, 1023, 1.0f},
        {4, 1024, 0.0f},
        {4, 2047, 0.0f},
    };

    QvLfoUnit lfo;
    for (const auto& c : cases)
        EXPECT_NEAR(lfo.getTablePoint(c.wave, c.point), c.expected, 1.0e-6f)
            << "wave " << c.wave << " point " << c.point;

    // Points 2048 and 2049 lie past the 2048-point shape and must read exactly 0 for each of the
    // five waves.
    for (int w = 0; w < 5; ++w)
    {
        EXPECT_EQ(lfo.getTablePoint(w, 2048), 0.0f) << w;
        EXPECT_EQ(lfo.getTablePoint(w, 2049), 0.0f) << w;
    }
}

TEST(LfoUnit, FreeRatesRunFromATenthOfAHertzToTwentyHertz)
{
    // The pairs fit 0.1 * 200^x: for x = 0.5 that gives sqrt(2) = 1.4142, for x = 0.3 about 0.490.
    const std::pair<float, double> cases[] = {{0.0f, 0.1}, {0.3f, 0.490}, {0.5f, 1.4142}, {1.0f, 20.0}};

    QvLfoUnit lfo;
    for (const auto& [x, hz] : cases)
    {
        lfo.setRate(x);
        EXPECT_NEAR(lfo.getRateHz(), hz, hz * 1.0e-3) << x;
        // The increment is rate / 44100, so a fresh unit is expected to run at 44100 Hz.
        EXPECT_NEAR(lfo.getPhaseIncrement(), lfo.getRateHz() / 44100.0, 1.0e-12) << x;
    }
}

TEST(LfoUnit, SyncedRatesFollowTheTempoForAllTwentyTwoEntries)
{
    // At 120 bpm a bar lasts 2 s.
    const std::pair<const char*, double> table[QvLfoUnit::numSyncedRates] = {
        {"8Bar", 0.0625},    {"6Bar", 1.0 / 12}, {"4Bar", 0.125}, {"3Bar", 1.0 / 6}, {"2Bar", 0.25},
        {"1.5Bar", 1.0 / 3}, {"1Bar", 0.5},      {"1/2D", 0.67},  {"1/2", 1.0},      {"1/2T", 1.5},
        {"1/4D", 1.34},      {"1/4", 2.0},       {"1/4T", 3.0},   {"1/8D", 2.68},    {"1/8", 4.0},
        {"1/8T", 6.0},       {"1/16D", 5.36},    {"1/16", 8.0},   {"1/16T", 12.0},   {"1/32D", 10.72},
        {"1/32", 16.0},      {"1/32T", 24.0},
    };

    QvLfoUnit lfo;
    lfo.setBpm(120.0f);
    lfo.setRateSync(1.0f);
    for (int k = 0; k < QvLfoUnit::numSyncedRates; ++k)
    {
        // The editor's value for entry k lies anywhere in [k / 21, (k + 1) / 21).
        lfo.setRate(((float)k + 0.5f) / 21.0f);
        // Dotted entries expect the exact values 0.67, 1.34 and so on to 1e-9, so the unit's
        // dotted factors are these rounded numbers rather than two thirds.
        EXPECT_NEAR(lfo.getRateHz(), table[k].second, 1.0e-9) << table[k].first;
        // The static lookup scales linearly with tempo: at 60 bpm every entry is half its 120 bpm
        // rate.
        EXPECT_NEAR(QvLfoUnit::getSyncedRate(k, 60.0f), table[k].second / 2.0, 1.0e-9) << table[k].first;
        EXPECT_STREQ(QvLfoUnit::getSyncedRateName(k), table[k].first);
    }

    // Out-of-range indices give a rate of 0 and a null name rather than clamping to an end entry.
    EXPECT_EQ(QvLfoUnit::getSyncedRateIndex(1.0f), 21);
    EXPECT_EQ(QvLfoUnit::getSyncedRateIndex(0.0f), 0);
    EXPECT_EQ(QvLfoUnit::getSyncedRate(22, 120.0f), 0.0);
    EXPECT_EQ(QvLfoUnit::getSyncedRateName(22), nullptr);
    EXPECT_EQ(QvLfoUnit::getSyncedRate(-1, 120.0f), 0.0);

    // Switching sync off returns to the free rate of the same value.
    lfo.setRate(0.3f);
    lfo.setRateSync(0.0f);
    // 0.490 Hz is the free rate for 0.3, the same value the free-rate test expects.
    EXPECT_NEAR(lfo.getRateHz(), 0.490, 1.0e-3);
}

TEST(LfoUnit, IgnoresTemposAtOrBelowZeroAndReplacesBadSampleRates)
{
    QvLfoUnit lfo;
    lfo.setRateSync(1.0f);
    // 11.5 / 21 sits in the middle of entry 11, whose rate is 2 Hz at 120 bpm.
    lfo.setRate(11.5f / 21.0f); // "1/4"
    lfo.setBpm(0.0f);
    lfo.setBpm(-20.0f);
    EXPECT_NEAR(lfo.getRateHz(), 2.0, 1.0e-9); // still 120
    lfo.setBpm(60.0f);
    EXPECT_NEAR(lfo.getRateHz(), 1.0, 1.0e-9);

    // Zero, negative and NaN rates each fall back to 44100.
    for (float bad : {0.0f, -48000.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        lfo.setSampleRate(bad);
        EXPECT_EQ(lfo.getSampleRate(), 44100.0f);
    }
    lfo.setSampleRate(48000.0f);
    EXPECT_NEAR(lfo.getPhaseIncrement(), 1.0 / 48000.0, 1.0e-12);
}

TEST(LfoUnit, SyncedLfoRephasesFromTheHostPositionAtEveryPlayingBlock)
{
    struct Case
    {
        bool synced, playing;
        double ppq, expectedPhaseAfterOneSample; // -1: the phase just runs on from 0.3
    };
    // At "1Bar" the phase is ppq / 4 wrapped: ppq 2 gives 0.5, ppq 4 wraps to 0.0, ppq 5 gives
    // 0.25. The phase is set before the sample's increment is added.
    const Case cases[] = {
        {true, true, 2.0, 0.5}, {true, true, 4.0, 0.0}, {true, true, 5.0, 0.25},
        {true, false, 2.0, -1}, {false, true, 2.0, -1},
    };

    for (const auto& c : cases)
    {
        QvLfoUnit lfo;
        lfo.setBpm(120.0f);
        lfo.setRateSync(c.synced ? 1.0f : 0.0f);
        lfo.setRate(6.5f / 21.0f); // "1Bar": one cycle per four beats
        // The unsynced case uses the slowest free rate, so 0.3 of a cycle takes about 3 s of
        // samples.
        if (!c.synced)
            lfo.setRate(0.0f);

        // Walk the free phase to 0.3 first.
        const double increment = lfo.getPhaseIncrement();
        const int steps = (int)std::round(0.3 / increment);
        std::vector<float> scratch((size_t)steps);
        lfo.tickBlock(scratch.data(), steps, 0.0, false);
        const double before = lfo.getPhase();

        tick(lfo, 1, c.ppq, c.playing);
        // Cases marked -1 expect the phase simply to advance from where the walk left it.
        const double expected = c.expectedPhaseAfterOneSample < 0 ? before + increment
                                                                  : c.expectedPhaseAfterOneSample + increment;
        EXPECT_NEAR(lfo.getPhase(), expected, 1.0e-9)
            << "synced " << c.synced << " playing " << c.playing << " ppq " << c.ppq;
    }
}

TEST(LfoUnit, PhaseOffsetShiftsTheTableByUpTo99PercentOfACycle)
{
    // A very slow ramp: after a few thousand samples the smoothing has settled on the table value.
    const std::pair<float, double> cases[] = {{0.0f, 0.0}, {0.25f, 0.2475}, {0.5f, 0.495}, {1.0f, 0.99}};

    for (const auto& [x, shift] : cases)
    {
        QvLfoUnit lfo;
        lfo.setLfoWaveForm(2.0f); // "Up"
        lfo.setRate(0.0f);
        lfo.setPhaseOffset(x);
        EXPECT_FLOAT_EQ(lfo.getPhaseOffset(), 0.99f * x);

        // At 0.1 Hz 4000 samples move the phase by only about 0.009, so the smoothed output has
        // settled on the table value at phase plus shift.
        const auto out = tick(lfo, 4000);
        double p = lfo.getPhase() + shift;
        // Wraps the shifted phase back into [0, 1) before comparing with the ramp.
        p -= std::floor(p);
        EXPECT_NEAR(out.back(), p, 2.0e-3) << x;
    }
}

TEST(LfoUnit, OutputIsSmoothedByAOnePoleOfOneFortieth)
{
    QvLfoUnit lfo;
    lfo.setLfoWaveForm(4.0f); // "Squ": 1 while the phase is below 0.5
    lfo.setRate(0.0f);

    const auto out = tick(lfo, 200);
    // The first sample moves 1/40 of the way from 0 to the square's 1, and after n samples the
    // output is 1 - 0.975^n.
    EXPECT_FLOAT_EQ(out[0], 0.025f);
    EXPECT_NEAR(out[39], 1.0 - std::pow(0.975, 40), 1.0e-5); // about 64 % after 40 samples
    EXPECT_NEAR(out[199], 1.0 - std::pow(0.975, 200), 1.0e-5);

    // The falling edge at p = 0.5 decays by the same pole.
    lfo.setPhaseOffset(0.5f / 0.99f);
    const auto fall = tick(lfo, 40);
    EXPECT_NEAR(fall[39], out[199] * std::pow(0.975, 40), 1.0e-4);
}

TEST(LfoUnit, RandomWaveHoldsLevelsBetweenHalfAndOne)
{
    QvLfoUnit lfo;
    lfo.setRandomSeed(1234);
    lfo.setRate(1.0f); // 20 new levels per second
    lfo.setLfoWaveForm(5.0f);

    // Switching to the random wave draws a level on the first sample; it is smoothed by 1/20.
    const auto first = tick(lfo, 1);
    // A level drawn from [0.5, 1) smoothed by 1/20 gives a first sample in [0.025, 0.05).
    EXPECT_GE(first[0], 0.5f * 0.05f);
    EXPECT_LT(first[0], 1.0f * 0.05f);

    // 2000 samples at the 1/20 pole let the output reach the held levels before the range is
    // measured.
    tick(lfo, 2000); // settle
    const auto out = tick(lfo, 44100);
    float lo = 1.0f, hi = 0.0f;
    for (float v : out)
    {
        lo = juce::jmin(lo, v);
        hi = juce::jmax(hi, v);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LT(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.1f); // the levels do change
}

TEST(LfoUnit, LiveValuesChangeOnlyWhenPublished)
{
    QvLfoUnit lfo;
    lfo.setLfoWaveForm(2.0f);
    lfo.setRate(1.0f);
    // Before any publish the output value holds nothing at all.
    EXPECT_TRUE(lfo.getOutputValue().getValue().isVoid());

    const auto out = tick(lfo, 512);
    // Ticking alone leaves the published phase at its initial 0.
    EXPECT_EQ((double)lfo.getPhaseValue().getValue(), 0.0);
    EXPECT_TRUE(lfo.getOutputValue().getValue().isVoid());

    lfo.publishLiveValues();
    EXPECT_NEAR((double)lfo.getPhaseValue().getValue(), lfo.getPhase(), 1.0e-6);
    EXPECT_FLOAT_EQ((float)(double)lfo.getOutputValue().getValue(), out.back());
}

TEST(LfoUnit, AnUnreadLfoMovesOnAndShowsWhatTheRunningOneWould)
{
    // One LFO runs sample by sample, its twin only moves on block by block (as when no slot reads it):
    // the phase, the published phase and output, and the output once it is read again must agree.
    struct Case
    {
        int wave;
        float rate;
        bool synced, playing;
        int blockSize;
    };
    // The cases cover waves 0 to 5, synced and free, playing and stopped, and block sizes from 37
    // to 4096.
    const Case cases[] = {{0, 0.3f, false, false, 512}, {1, 1.0f, false, true, 64},
                          {2, 0.6f, true, true, 512},   {3, 0.0f, false, false, 4096},
                          {4, 0.8f, true, false, 37},   {5, 0.9f, false, true, 512}};

    for (const auto& c : cases)
    {
        QvLfoUnit running, unread;
        for (auto* lfo : {&running, &unread})
        {
            // The same seed makes both units draw the same random levels.
            lfo->setRandomSeed(5);
            lfo->setLfoWaveForm((float)c.wave);
            lfo->setRate(c.rate);
            lfo->setRateSync(c.synced ? 1.0f : 0.0f);
            lfo->setPhaseOffset(0.25f);
            lfo->setBpm(133.0f);
        }
        std::vector<float> a((size_t)c.blockSize), b((size_t)c.blockSize);
        double ppq = 1.7;
        for (int block = 0; block < 300; ++block)
        {
            running.tickBlock(a.data(), c.blockSize, ppq, c.playing);
            unread.advanceBlock(c.blockSize, ppq, c.playing);
            // Advances the host position by the block's length in quarter notes at 133 bpm.
            ppq += c.blockSize / 44100.0 * 133.0 / 60.0;
        }
        EXPECT_NEAR(unread.getPhase(), running.getPhase(), 1.0e-9) << c.wave;

        running.publishLiveValues();
        unread.publishLiveValues();
        EXPECT_NEAR((double)unread.getPhaseValue().getValue(), (double)running.getPhaseValue().getValue(),
                    1.0e-6)
            << c.wave;
        EXPECT_NEAR((double)unread.getOutputValue().getValue(), (double)running.getOutputValue().getValue(),
                    1.0e-4)
            << c.wave;

        // Once read again, the unread unit must produce, sample by sample, the same output as the
        // one that kept running.
        running.tickBlock(a.data(), c.blockSize, ppq, c.playing);
        unread.tickBlock(b.data(), c.blockSize, ppq, c.playing);
        for (int i = 0; i < c.blockSize; ++i)
            ASSERT_NEAR(b[(size_t)i], a[(size_t)i], 1.0e-4) << c.wave << " sample " << i;
    }
}
