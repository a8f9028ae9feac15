#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvClockRates.h"
#include "engine/QvNoteLengths.h"
#include "engine/QvMasterClock.h"

namespace
{
struct Report
{
    juce::int64 sample; // absolute sample of the report
    int step;           // running count
};

/** Drives a clock the way the engine does: reset on the first block, then a re-lock to the host's
    quarter-note position at the start of every block. The host's position may jitter around the true one by
    hostJitterSamples, as a sum in single precision would. */
struct ClockRun
{
    QvMasterClock clock;
    juce::AudioBuffer<float> mod{4, 8192};
    juce::Array<int> ids{0, 0, 0, 0};
    double bpm = 120.0, ppq = 0.0, hostJitterSamples = 0.0;
    juce::int64 sample = 0;
    bool first = true;
    int chainerCount = 0;
    std::vector<Report> reports;

    ClockRun(double tempo, int clockIndex, float swing = 0.0f)
        : bpm(tempo)
    {
        mod.clear();
        clock.setSampleRate(44100.0f, 512);
        clock.setBpm((float)tempo);
        clock.setClock((float)clockIndex);
        clock.setSwingAmount(swing);
    }

    bool block(int n)
    {
        if (first)
            clock.reset();
        first = false;
        const double jitter = (sample / 512) % 2 == 0 ? hostJitterSamples : -hostJitterSamples;
        clock.relock(ppq + jitter / 44100.0 * bpm / 60.0);
        int step = -1, offset = -1;
        const bool fired = clock.processBlock(step, offset, chainerCount, mod, ids, n);
        if (fired)
            reports.push_back({sample + offset, step});
        sample += n;
        ppq += (double)n / 44100.0 * bpm / 60.0;
        return fired;
    }

    void run(juce::int64 samples, int blockSize)
    {
        while (samples > 0)
        {
            const int n = (int)std::min<juce::int64>(blockSize, samples);
            block(n);
            samples -= n;
        }
    }
};

/** A sixteenth at bpm, at 44100 Hz. */
double clockSixteenthSamples(double bpm)
{
    return 60.0 / bpm / 4.0 * 44100.0;
}

/** A step of clock rate index at bpm, at 44100 Hz: one note of the rate's length (QvNoteLengths). */
double rateSamplesPerStep(int index, double bpm)
{
    return 44100.0 / QvNoteLengths::get(QvClockRates::notes[index]).perSecond((float)bpm);
}

/** The sample at which step k's boundary falls: the first sample whose phase reaches it. */
juce::int64 clockBoundarySample(int k, double stepLength)
{
    return k == 0 ? 0 : (juce::int64)std::ceil(k * stepLength - 1e-9) - 1;
}
} // namespace

TEST(MasterClock, AtTheDefaultRateAStepLasts5512AndAHalfSamples)
{
    QvMasterClock clock;
    clock.setSampleRate(44100.0f, 512);
    clock.setBpm(120.0f);
    clock.setClock(5.0f);
    int step = 0, offset = 0, count = 0;
    juce::AudioBuffer<float> mod(4, 16);
    clock.processBlock(step, offset, count, mod, {0, 0, 0, 0}, 1);
    EXPECT_NEAR(clock.getStepPhaseInc(), 16.0 / 88200.0, 1e-12);
    EXPECT_NEAR(clock.getSamplesPerStep(), 5512.5, 1e-6);
}

TEST(ClockRates, RunShortestStepFirstAndKeepTheIndexesStoredProjectsHold)
{
    // States and presets hold "global_clock" as an index: the rates there have been keep their places, and
    // a new rate comes after them.
    const char* earlierRates[] = {"1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",
                                  "1/4T",  "1/8D",  "1/4",  "1/2T",  "1/4D",  "1/2",  "1/1T", "1/2D",  "1/1"};
    ASSERT_GE(QvClockRates::count, (int)std::size(earlierRates));
    for (int index = 0; index < (int)std::size(earlierRates); ++index)
        EXPECT_STREQ(QvClockRates::get(index).name, earlierRates[index]) << "index " << index;
    EXPECT_STREQ(QvClockRates::get(QvClockRates::defaultIndex).name, "1/16");

    for (int index = 0; index < QvClockRates::count; ++index)
    {
        const auto& note = QvNoteLengths::get(QvClockRates::notes[index]);
        EXPECT_STREQ(QvClockRates::get(index).name, note.name);
        if (index > 0)
        {
            EXPECT_LT(rateSamplesPerStep(index - 1, 120.0), rateSamplesPerStep(index, 120.0)) << note.name;
        }
    }
}

TEST(MasterClock, EveryRateReportsEachStepOnceAtItsBoundary)
{
    for (int index = 0; index < QvClockRates::count; ++index)
        for (double bpm : {120.0, 141.0, 97.3})
        {
            SCOPED_TRACE(juce::String(QvClockRates::get(index).name) + " at " + juce::String(bpm));
            const double len = rateSamplesPerStep(index, bpm);
            ClockRun run(bpm, index);
            const int steps = 40;
            run.run((juce::int64)(len * steps) + 1, 512);
            EXPECT_NEAR(run.clock.getSamplesPerStep(), len, len * 1e-6);

            // Blocks of 512 can hold several short steps: only the last of them is reported.
            int expectedStep = -1;
            for (const auto& r : run.reports)
            {
                EXPECT_GT(r.step, expectedStep);
                expectedStep = r.step;
                EXPECT_NEAR((double)r.sample, (double)clockBoundarySample(r.step, len), 1.0)
                    << "step " << r.step;
            }
            if (len > 512)
            {
                EXPECT_EQ((int)run.reports.size(), steps + 1);
            }
        }
}

TEST(MasterClock, EachStepIsReportedOnceAndTheCycleCountKeepsCountingOverLongRuns)
{
    // A host position a little behind or ahead of the clock's own sum must neither repeat a step nor lose a
    // cycle where a boundary falls at a block's end or start.
    struct Case
    {
        double bpm;
        double jitter;
    };
    for (const auto& c : {Case{120.0, 0.0}, Case{141.0, 0.0}, Case{120.0, 0.4}, Case{141.0, 0.4}})
    {
        SCOPED_TRACE(juce::String(c.bpm) + " bpm, host jitter " + juce::String(c.jitter));
        ClockRun run(c.bpm, 5);
        run.block(512); // reset at the start, without error
        run.hostJitterSamples = c.jitter;
        run.run((juce::int64)512 * 11100, 512);

        ASSERT_GT(run.reports.size(), 1030u);
        for (size_t i = 1; i < run.reports.size(); ++i)
            ASSERT_EQ(run.reports[i].step, run.reports[i - 1].step + 1) << "after report " << i;
        const double len = clockSixteenthSamples(c.bpm);
        for (const auto& r : run.reports)
            ASSERT_NEAR((double)r.sample, (double)clockBoundarySample(r.step, len), 1.0) << "step " << r.step;
    }
}

TEST(MasterClock, SwingDelaysOddStepsOnly)
{
    struct Case
    {
        float swing;
        int modValue100; // swing modulation on slot 2, in hundredths; -999 = none
        int delay;       // samples from an odd step's boundary sample to its report
    };
    const Case cases[] = {
        {0.0f, -999, 0},  {0.5f, -999, 2756}, {1.0f, -999, 4354}, {0.79f, -999, 4354},
        {0.79f, 0, 4354}, {0.6f, 50, 4354},   {0.5f, -100, 0},    {0.2f, 30, 2756},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("swing " + juce::String(c.swing) + " mod " + juce::String(c.modValue100));
        ClockRun run(120.0, 5, c.swing);
        if (c.modValue100 != -999)
        {
            run.ids.set(2, QvMasterClock::swing);
            for (int i = 0; i < run.mod.getNumSamples(); ++i)
                run.mod.setSample(2, i, (float)c.modValue100 / 100.0f);
        }
        run.run(5512 * 8, 512);
        ASSERT_EQ(run.reports.size(), 8u);
        for (const auto& r : run.reports)
            EXPECT_EQ(r.sample - clockBoundarySample(r.step, 5512.5), (r.step % 2) ? c.delay : 0)
                << "step " << r.step;
    }
}

TEST(MasterClock, ABlockHoldingSeveralStepsReportsTheLastEvenWhileAnOddStepWaits)
{
    ClockRun run(120.0, 0, 0.79f); // "1/32T": 1837.5 samples per step
    EXPECT_TRUE(run.block(6000));
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_EQ(run.reports[0].step, 2);
    EXPECT_EQ(run.reports[0].sample, 3674);
    // Step 3 waits from sample 5512; its delay carries across the next blocks.
    EXPECT_FALSE(run.block(512));
    EXPECT_TRUE(run.block(512));
    ASSERT_EQ(run.reports.size(), 2u);
    EXPECT_EQ(run.reports[1].step, 3);
    EXPECT_EQ(run.reports[1].sample,
              clockBoundarySample(3, 1837.5) + (juce::int64)std::ceil(0.79 * 1837.5) - 1);
}

TEST(MasterClock, AJumpBackOfTheHostRestartsTheCycleCount)
{
    ClockRun run(120.0, 5);
    run.run(5512 * 40, 512);
    ASSERT_GT(run.reports.back().step, 32);
    run.ppq = 1.0; // a loop back to beat 2
    run.reports.clear();
    run.run(5512 * 4, 512);
    ASSERT_FALSE(run.reports.empty());
    EXPECT_EQ(run.reports.front().step, 4); // beat 2 is step 4 of a fresh count
    for (const auto& r : run.reports)
        EXPECT_LT(r.step, 16);
}

TEST(MasterClock, AJumpForwardThatLandsEarlierInTheCycleFollowsTheHost)
{
    ClockRun run(120.0, 5);
    run.run(5512 * 6, 512); // into step 5
    ASSERT_EQ(run.reports.back().step, 5);
    run.ppq = 8.0; // the start of a later cycle
    run.reports.clear();
    run.block(512);
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_EQ(run.reports[0].step % 16, 0);
    EXPECT_EQ(run.reports[0].sample, run.sample - 512);
}

TEST(MasterClock, ARateChangeRestartsTheCycleCount)
{
    ClockRun run(120.0, 5);
    run.run(5512 * 40, 512);
    run.clock.setClock(8.0f); // "1/8"
    run.reports.clear();
    run.run(11025 * 3, 512);
    ASSERT_FALSE(run.reports.empty());
    for (const auto& r : run.reports)
        EXPECT_LT(r.step, 16);
}

TEST(MasterClock, ChainerCountRisesAtEachBoundaryOfItsPeriod)
{
    struct Case
    {
        float speed;
        int period;
    };
    for (const auto& c : {Case{0, 4}, Case{1, 8}, Case{2, 16}, Case{3, 16}, Case{5, 16}})
    {
        SCOPED_TRACE("speed " + juce::String(c.speed));
        ClockRun run(120.0, 5);
        run.clock.setChainerIncControl(c.speed);
        std::vector<int> countAtStep;
        for (int b = 0; b < 5512 * 33 / 512; ++b)
            if (run.block(512))
                countAtStep.push_back(run.chainerCount);
        ASSERT_GE(countAtStep.size(), 33u);
        for (int k = 0; k <= 32; ++k)
            EXPECT_EQ(countAtStep[(size_t)k], k / c.period) << "step " << k; // not at step 0 after a reset
    }
}

TEST(MasterClock, OutOfRangeSettersAreClamped)
{
    QvMasterClock clock;
    clock.setSampleRate(-5.0f, 512);
    clock.setBpm(0.0f);
    clock.setClock(400.0f);
    clock.setSwingAmount(std::numeric_limits<float>::quiet_NaN());
    clock.setChainerIncControl(-7.0f);
    juce::AudioBuffer<float> mod(4, 64);
    mod.clear();
    int step = 0, offset = 0, count = 0;
    clock.reset();
    clock.processBlock(step, offset, count, mod, {0, 0, 0, 0}, 64);
    // The last rate at 120 bpm and 44100 Hz.
    const double last = rateSamplesPerStep(QvClockRates::maxIndex, 120.0);
    EXPECT_NEAR(clock.getSamplesPerStep(), last, last * 1e-6);
}

TEST(MasterClock, StepsComeAtTheVerySamplesOfThePerSampleSum)
{
    // The clock skips the samples between steps in one go; a plain per-sample sum of the same increment,
    // from the same re-locked phase, must report the same steps at the same samples, at any rate, tempo,
    // sample rate and block length (boundaries that fall exactly on a sample included).
    struct Case
    {
        float sampleRate;
        double bpm;
        int clockIndex, blockSize;
    };
    const Case cases[] = {{44100.0f, 120.0, 5, 512},   {44100.0f, 120.0, 8, 512},   {44100.0f, 120.0, 0, 37},
                          {48000.0f, 133.7, 11, 4096}, {96000.0f, 87.0, 17, 1},     {44100.0f, 999.0, 1, 256},
                          {22050.0f, 60.0, 3, 100},    {44100.0f, 120.0, 14, 8192}, {192000.0f, 7.5, 9, 333}};

    for (const auto& c : cases)
    {
        QvMasterClock clock;
        juce::AudioBuffer<float> mod(4, 8192);
        mod.clear();
        const juce::Array<int> ids{0, 0, 0, 0};
        clock.setSampleRate(c.sampleRate, c.blockSize);
        clock.setBpm((float)c.bpm);
        clock.setClock((float)c.clockIndex);
        clock.reset();
        clock.relock(3.3);

        double phase = clock.getBarPhase();
        const double increment = clock.getStepPhaseInc() / 16.0;
        int cycles = clock.getCycleCount(), last = -1, chainer = 0;

        for (int block = 0; block < 2000; ++block)
        {
            int expectedStep = -1, expectedOffset = -1;
            for (int i = 0; i < c.blockSize; ++i)
            {
                phase += increment;
                if (phase > 1.0)
                {
                    phase -= 1.0;
                    ++cycles;
                }
                const int s = juce::jlimit(0, 15, (int)(phase * 16.0));
                if (s != last)
                {
                    last = s;
                    expectedStep = cycles * 16 + s;
                    expectedOffset = i;
                }
            }

            int step = -1, offset = -1;
            const bool fired = clock.processBlock(step, offset, chainer, mod, ids, c.blockSize);
            ASSERT_EQ(fired, expectedStep >= 0) << c.clockIndex << " " << c.bpm << " block " << block;
            if (fired)
            {
                ASSERT_EQ(std::make_pair(step, offset), std::make_pair(expectedStep, expectedOffset))
                    << c.clockIndex << " " << c.bpm << " block " << block;
            }
            ASSERT_EQ(clock.getBarPhase(), phase) << c.clockIndex << " " << c.bpm << " block " << block;
        }
    }
}
