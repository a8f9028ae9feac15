#include "engine/QvStepSeqUnit.h"
#include "engine/QvDirectionWalker.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{
/** Plays a sequencer the way the generator processor does, from a host position that advances with the
    samples. At 125 bpm a "1/16" step lasts exactly 5292 samples at 44100 Hz. */
struct SeqDriver
{
    explicit SeqDriver(QvStepSeqBase& s, float tempo = 125.0f)
        : seq(s)
        , bpm(tempo)
    {
        seq.setBpm(tempo);
    }

    std::vector<float> run(int n)
    {
        std::vector<float> out((size_t)n);
        seq.processBlock(out.data(), n, ppq, true);
        ppq += n * (double)bpm / 60.0 / 44100.0;
        return out;
    }

    /** The step of each of the next numCounts running counts, read in the middle of its step. */
    std::vector<int> runCounts(int numCounts)
    {
        std::vector<int> steps;
        for (int count = 0; count < numCounts; ++count)
            for (int quarter = 0; quarter < 4; ++quarter)
            {
                run(stepSamples / 4);
                if (quarter == 1)
                    steps.push_back(seq.getPreviousStep());
            }
        return steps;
    }

    static constexpr int stepSamples = 5292;
    QvStepSeqBase& seq;
    float bpm;
    double ppq = 0.0;
};

std::vector<int> stepsFor(int direction, float sizeValue, int numCounts)
{
    QvStepSeqUnit seq;
    seq.setRandomSeed(99);
    seq.setSeqDir((float)direction);
    seq.setSeqStepSize(sizeValue);
    SeqDriver driver(seq);
    return driver.runCounts(numCounts);
}
} // namespace

TEST(StepSeqUnit, SpeedsCoverTwentyNoteLengthsShortestFirst)
{
    // Steps per second at 120 bpm (a bar lasts 2 s); dotted lengths use 0.67, not 2/3.
    const std::pair<const char*, double> table[QvStepSeqBase::numSpeeds] = {
        {"1/128", 64.0}, {"1/64", 32.0},   {"1/32T", 24.0}, {"1/64D", 21.44}, {"1/32", 16.0},
        {"1/16T", 12.0}, {"1/32D", 10.72}, {"1/16", 8.0},   {"1/8T", 6.0},    {"1/16D", 5.36},
        {"1/8", 4.0},    {"1/4T", 3.0},    {"1/8D", 2.68},  {"1/4", 2.0},     {"1/2T", 1.5},
        {"1/4D", 1.34},  {"1/2", 1.0},     {"1/1T", 0.75},  {"1/2D", 0.67},   {"1/1", 0.5},
    };

    QvStepSeqUnit seq;
    for (int i = 0; i < QvStepSeqBase::numSpeeds; ++i)
    {
        EXPECT_NEAR(QvStepSeqBase::getStepRate(i, 120.0f), table[i].second, 1.0e-9) << table[i].first;
        EXPECT_STREQ(QvStepSeqBase::getSpeedName(i), table[i].first);
        seq.setSeqSpeed((float)i);
        EXPECT_NEAR(seq.getPhaseIncrement(), table[i].second / 44100.0 / 16.0, 1.0e-15) << table[i].first;
    }

    // Out-of-range and fractional menu values land on a valid speed.
    const std::pair<float, int> decoded[] = {{6.6f, 7}, {-3.0f, 0}, {40.0f, 19}};
    for (const auto& [x, index] : decoded)
    {
        seq.setSeqSpeed(x);
        EXPECT_EQ(seq.getSpeed(), index) << x;
    }
}

TEST(StepSeqUnit, DefaultsStepEverySixteenthLockedToTheHost)
{
    QvStepSeqUnit seq;
    for (int s = 0; s < 16; ++s)
        seq.setSeqStepValue(s, (float)s / 16.0f);
    EXPECT_EQ(seq.getSpeed(), 7);
    EXPECT_EQ(seq.getSize(), 16);
    EXPECT_EQ(seq.getDirection(), 0);

    // 120 bpm: a step lasts 125 ms (5512.5 samples) and a cycle 2 s.
    EXPECT_NEAR(1.0 / (seq.getPhaseIncrement() * 16.0), 5512.5, 1.0e-6);

    // At ppq 1.0 the phase is 0.25: step 4; half a beat later step 6.
    seq.setBpm(120.0f);
    float out[1];
    seq.processBlock(out, 1, 1.0, true);
    EXPECT_NEAR(seq.getPhase(), 0.25, 1.0e-4);
    EXPECT_EQ(seq.getPreviousStep(), 4);
    EXPECT_FLOAT_EQ(out[0], 4.0f / 16.0f);
    seq.processBlock(out, 1, 1.5, true);
    EXPECT_EQ(seq.getPreviousStep(), 6);
    EXPECT_FLOAT_EQ(out[0], 6.0f / 16.0f);
}

TEST(StepSeqUnit, DirectionsAndSizesGiveTheirStepOrders)
{
    struct Case
    {
        const char* name;
        int direction;
        float sizeValue;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"forward 16", 0, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}},
        {"forward 5 across the cycle end", 0, 3, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0,
                                                  1, 2, 3, 4, 0, 1, 2, 3, 4, 0}},
        {"size value 0 gives 2 steps", 0, 0, {0, 1, 0, 1, 0, 1}},
        {"backward 16", 1, 14, {0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14}},
        {"forward and back, single ends, 4", 2, 2, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
        {"forward and back, repeated ends, 4", 3, 2, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
    };

    for (const auto& c : cases)
        EXPECT_EQ(stepsFor(c.direction, c.sizeValue, (int)c.expected.size()), c.expected) << c.name;
}

TEST(StepSeqUnit, RandomModesStayInsideTheWindow)
{
    const auto walk = stepsFor(QvDirectionWalker::randomWalk, 3, 200); // 5 steps
    ASSERT_EQ(walk.size(), 200u);
    // After a reset: 0 for count 0, 0 again for count 1 (the walk starts), then one step up.
    EXPECT_EQ(walk[0], 0);
    EXPECT_EQ(walk[1], 0);
    EXPECT_EQ(walk[2], 1);
    for (size_t i = 2; i < walk.size(); ++i)
    {
        EXPECT_TRUE(walk[i] >= 0 && walk[i] < 5) << i;
        EXPECT_EQ(std::abs(walk[i] - walk[i - 1]), 1) << i;
    }

    const auto random = stepsFor(QvDirectionWalker::randomStep, 2, 200); // 4 steps
    std::set<int> seen(random.begin() + 1, random.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(StepSeqUnit, CycleEndInsideABlockChangesAtItsSample)
{
    QvStepSeqUnit seq;
    seq.setSeqStepValue(15, 0.9f);
    seq.setSeqStepValue(0, 0.1f);
    seq.setBpm(125.0f);
    const double samplesPerBeat = 44100.0 * 60.0 / 125.0;
    const int cycle = 16 * SeqDriver::stepSamples;

    std::vector<float> out(1000);
    // Sample i of a block stands for the phase after i + 1 increments, as in the master clock: a block
    // starting 101 samples before the cycle end reaches it on sample 100.
    seq.processBlock(out.data(), 1000, (cycle - 1101) / samplesPerBeat, true); // ends in step 15
    seq.processBlock(out.data(), 512, (cycle - 101) / samplesPerBeat, true);
    EXPECT_EQ(seq.getPreviousStep(), 0);
    EXPECT_EQ(seq.getCycleCount(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.9f);
    EXPECT_FLOAT_EQ(out[99], 0.9f);
    EXPECT_FLOAT_EQ(out[100], 0.1f);
    EXPECT_FLOAT_EQ(out[511], 0.1f);
}

TEST(StepSeqUnit, CycleEndsOnBlockBoundariesCountOnce)
{
    // Block sizes that divide the cycle put its end exactly on a block boundary. Forward over 5 steps
    // shows a lost or doubled cycle as a skipped or repeated step.
    for (const auto& [bpm, blockSize] :
         {std::pair{120.0f, 441}, {120.0f, 490}, {125.0f, 1323}, {120.0f, 512}})
    {
        QvStepSeqUnit seq;
        seq.setSeqStepSize(3);
        seq.setBpm(bpm);
        double ppq = 0.0;
        std::vector<float> out((size_t)blockSize);
        std::vector<int> steps;
        const int blocks = (int)(4.0 * 16 * 44100.0 * 60.0 / bpm / 4.0 / blockSize); // four cycles
        for (int b = 0; b < blocks; ++b)
        {
            seq.processBlock(out.data(), blockSize, ppq, true);
            ppq += blockSize * (double)bpm / 60.0 / 44100.0;
            if (steps.empty() || steps.back() != seq.getPreviousStep())
                steps.push_back(seq.getPreviousStep());
        }
        ASSERT_GT(steps.size(), 60u);
        for (size_t i = 1; i < steps.size(); ++i)
            ASSERT_EQ(steps[i], (steps[i - 1] + 1) % 5)
                << "bpm " << bpm << " block " << blockSize << " at " << i;
    }
}

TEST(StepSeqUnit, ResetAndBackwardJumpsStartFromTheFirstCycleAgain)
{
    QvStepSeqUnit seq;
    seq.setSeqStepSize(3); // 5 steps: count 16 plays step 1, count 0 step 0
    SeqDriver driver(seq);
    driver.runCounts(20);
    EXPECT_EQ(seq.getCycleCount(), 1);
    EXPECT_TRUE(seq.isRunning());

    // A loop back to the song start: cycle count 0, so count 2 plays step 2 (not 16 + 2 = 18 -> 3).
    driver.ppq = 0.0;
    EXPECT_EQ(driver.runCounts(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(seq.getCycleCount(), 0);

    // A reset (the transport stopped) starts with step 0 at count 0 in every mode, then the mode applies.
    for (int direction = 0; direction < 6; ++direction)
    {
        seq.setSeqDir((float)direction);
        seq.reset();
        EXPECT_FALSE(seq.isRunning());
        EXPECT_EQ(seq.getCycleCount(), 0);
        driver.ppq = 0.0;
        EXPECT_EQ(driver.runCounts(1), std::vector<int>{0}) << direction;
    }
    seq.setSeqDir(1);
    seq.reset();
    driver.ppq = 0.0;
    EXPECT_EQ(driver.runCounts(3), (std::vector<int>{0, 3, 2})); // backward from count 1 on
}

TEST(StepSeqUnit, KeepsStepTimingAtOtherSampleRates)
{
    QvStepSeqUnit seq;
    seq.setSampleRate(48000.0f);
    seq.setBpm(120.0f);
    EXPECT_NEAR(1.0 / (seq.getPhaseIncrement() * 16.0), 6000.0, 1.0e-6); // 125 ms

    // Steps change every 6000 samples when the host position advances at 48 kHz.
    double ppq = 0.0;
    std::vector<float> out(500);
    int changes = 0, last = seq.getPreviousStep();
    for (int b = 0; b < 198; ++b) // 99000 samples: one cycle of 16 steps and half a step
    {
        seq.processBlock(out.data(), 500, ppq, true);
        ppq += 500 * 2.0 / 48000.0;
        changes += seq.getPreviousStep() != last;
        last = seq.getPreviousStep();
    }
    EXPECT_EQ(changes, 17);
    EXPECT_EQ(seq.getCycleCount(), 1);

    seq.setSampleRate(0.0f);
    EXPECT_NEAR(1.0 / (seq.getPhaseIncrement() * 16.0), 5512.5, 1.0e-6);
}

TEST(StepSeqUnit, DecodesSizeDirectionAndStepValuesWithinRange)
{
    QvStepSeqUnit seq;
    const std::pair<float, int> sizes[] = {{0.0f, 2}, {14.0f, 16}, {3.9f, 5}, {-1.0f, 2}, {99.0f, 16}};
    for (const auto& [x, size] : sizes)
    {
        seq.setSeqStepSize(x);
        EXPECT_EQ(seq.getSize(), size) << x;
    }
    const std::pair<float, int> directions[] = {{5.0f, 5}, {4.99f, 4}, {7.0f, 5}, {-2.0f, 0}};
    for (const auto& [x, direction] : directions)
    {
        seq.setSeqDir(x);
        EXPECT_EQ(seq.getDirection(), direction) << x;
    }

    seq.setSeqStepValue(3, 0.25f);
    seq.setSeqStepValue(4, 7.0f);
    seq.setSeqStepValue(16, 1.0f); // no such step: ignored
    seq.setSeqStepValue(-1, 1.0f);
    EXPECT_EQ(seq.getSeqStepValue(3), 0.25f);
    EXPECT_EQ(seq.getSeqStepValue(4), 1.0f);
}

TEST(StepSeqUnit, PositionValueChangesOnlyWhenPublished)
{
    QvStepSeqUnit seq;
    SeqDriver driver(seq);
    driver.runCounts(6);
    EXPECT_EQ((int)seq.getStepPosSource().getValue(), 0);
    seq.publishLiveValues();
    EXPECT_EQ((int)seq.getStepPosSource().getValue(), 6); // the last block ended on the start of step 6

    seq.reset();
    seq.publishLiveValues();
    EXPECT_EQ((int)seq.getStepPosSource().getValue(), 0);
}
