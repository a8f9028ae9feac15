/*
 * Drives the helpers of QvSeqUnitBase as a sequencer unit uses them: the step order of each
 * direction over a wrapping 16-step window, the seeded random draw and random walk, the modulation
 * readers that sum slots by target id, note-on and note-off bookkeeping in the sounding list, gate
 * timing, and the clamping decoders. TestUnit forwards its block to a test lambda, so runBlock can
 * call the helpers inside a real block. stepsFor keeps one walk position across its calls, the way
 * a unit keeps it from one clock count to the next.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvSeqUnitBase.h"

namespace
{
/** A unit whose block runs a test's code, so the base's helpers can be driven as a unit drives them. */
class TestUnit : public QvSeqUnitBase
{
public:
    // Only the output buffer, the offset, the sounding list and the block length reach onBlock;
    // every other argument is dropped, so a test controls the block entirely through its lambda.
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>&, const juce::Array<int>&, int&,
                      int offset, bool, int, int, bool, QvSoundingNotes& sounding, QvRootScaleHandler&,
                      int numSamples) override
    {
        // With no lambda set the block does nothing, so tests that call helpers directly never
        // need to assign one.
        if (onBlock)
            onBlock(out, offset, sounding, numSamples);
    }

    std::function<void(juce::MidiBuffer&, int, QvSoundingNotes&, int)> onBlock;
};

// The clock count goes in as the step, and handleSeqDir overwrites it with the step to play.
// walkPos starts at -1 and is shared by all counts, so the random walk carries its position
// forward. For example, direction 1 with start 0 and size 4 turns counts 0 to 4 into 3, 2, 1, 0,
// 3.
std::vector<int> stepsFor(TestUnit& unit, int direction, int start, int size, int counts)
{
    std::vector<int> steps;
    int walkPos = -1;
    for (int c = 0; c < counts; ++c)
    {
        int s = c;
        unit.handleSeqDir(s, direction, start, size, walkPos);
        steps.push_back(s);
    }
    return steps;
}

// Builds a block of 4 channels by 8 samples, zeroed, and writes value k into channel k at sample 3
// only. The readers are asked for sample 3, and a later sample reads 0.
juce::AudioBuffer<float> modWith(std::initializer_list<float> values)
{
    juce::AudioBuffer<float> mod(4, 8);
    mod.clear();
    int ch = 0;
    for (float v : values)
        mod.setSample(ch++, 3, v);
    return mod;
}
} // namespace

TEST(SeqUnitBase, DirectionsWalkTheWindowAsTheirStepOrders)
{
    struct Case
    {
        int direction, start, size;
        std::vector<int> steps;
    };
    // Directions by number: 0 forward, 1 backward, 2 ping-pong with single ends, 3 ping-pong with
    // repeated ends. A size above 16 acts as 16, and start plus offset wraps modulo 16.
    const Case cases[] = {
        {0, 0, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}},
        {1, 0, 4, {3, 2, 1, 0, 3}},
        {2, 0, 4, {0, 1, 2, 3, 2, 1, 0, 1}},
        {3, 0, 4, {0, 1, 2, 3, 3, 2, 1, 0}},
        {2, 5, 1, {5, 5, 5}},
        {3, 5, 1, {5, 5, 5}},
        {0, 14, 4, {14, 15, 0, 1, 14}}, // the window wraps from 15 to 0
        {0, 3, 0, {3, 3, 3}},           // size 0 acts as 1
        {0, 0, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
        {2, 0, 2, {0, 1, 0, 1}},
        {0, 0, 3, {0, 1, 2, 0, 1, 2, 0}},
    };
    // One unit serves every case, because the deterministic directions depend only on the count
    // and each stepsFor call starts its own walkPos at -1.
    TestUnit unit;
    for (const auto& c : cases)
        EXPECT_EQ(stepsFor(unit, c.direction, c.start, c.size, (int)c.steps.size()), c.steps)
            << "direction " << c.direction << " start " << c.start << " size " << c.size;
}

TEST(SeqUnitBase, RandomDirectionDrawsInsideTheWindowAndRepeatsWithTheSeed)
{
    TestUnit a, b;
    a.setRandomSeed(1234);
    b.setRandomSeed(1234);
    // The window starting at 13 with size 5 wraps past 15, so 200 draws should cover exactly 13,
    // 14, 15, 0 and 1, and an equal seed gives the identical sequence.
    const auto drawsA = stepsFor(a, 4, 13, 5, 200);
    EXPECT_EQ(drawsA, stepsFor(b, 4, 13, 5, 200));
    std::set<int> seen(drawsA.begin(), drawsA.end());
    EXPECT_EQ(seen, (std::set<int>{13, 14, 15, 0, 1}));
}

TEST(SeqUnitBase, RandomWalkMovesByOneAndBouncesOffBothEnds)
{
    TestUnit unit;
    unit.setRandomSeed(42);
    const int start = 10, size = 5;
    int walkPos = -1, value = -1;
    // A walkPos of -1 starts a new walk: position 0, so the value is the window start.
    unit.getRndWalkVal(value, start, size, walkPos);
    EXPECT_EQ(walkPos, 0);
    EXPECT_EQ(value, start);

    bool sawBottom = false, sawTop = false;
    for (int i = 0; i < 500; ++i)
    {
        const int before = walkPos;
        unit.getRndWalkVal(value, start, size, walkPos);
        ASSERT_GE(walkPos, 0);
        ASSERT_LT(walkPos, size);
        // The value is the window step at the walk position. With start 10 and position 4 it is
        // 14; a larger start would wrap through 15 to 0.
        EXPECT_EQ(value, (start + walkPos) % 16);
        // At either end the move is forced inward, so the coin is not consulted there.
        if (before == 0)
        {
            sawBottom = true;
            EXPECT_EQ(walkPos, 1);
        }
        else if (before == size - 1)
        {
            sawTop = true;
            EXPECT_EQ(walkPos, size - 2);
        }
        else
            EXPECT_EQ(std::abs(walkPos - before), 1);
    }
    EXPECT_TRUE(sawBottom && sawTop);

    // A position of 12 in a window of 4 lands on 2, the same place a walk reaches when it bounces
    // off top position 3.
    walkPos = 12; // a window that shrank below the position resumes next to its upper end
    unit.getRndWalkVal(value, 0, 4, walkPos);
    EXPECT_EQ(walkPos, 2);
    walkPos = 0;
    // With a window of size 1 the position can only stay 0, and the value is the start.
    unit.getRndWalkVal(value, 7, 1, walkPos);
    EXPECT_EQ(walkPos, 0);
    EXPECT_EQ(value, 7);
}

TEST(SeqUnitBase, ModulationReadersSumTheirTargetsAndClamp)
{
    // Slot 0 aims at target 1 (pitch). The sum times 12 is truncated toward zero and clamped to
    // plus or minus 12: 0.55 gives 6.6, so 6; 1.7 gives 20.4, so 12.
    const juce::Array<int> pitchIds{1, 0, 0, 0};
    for (auto [sum, semis] :
         std::vector<std::pair<float, int>>{{0.55f, 6}, {-0.55f, -6}, {1.7f, 12}, {-1.2f, -12}})
        EXPECT_EQ(QvSeqUnitBase::handlePitchModSig(modWith({sum}), pitchIds, 3), semis) << sum;
    // Two slots aimed at pitch add up; slots aimed elsewhere do not count.
    EXPECT_EQ(QvSeqUnitBase::handlePitchModSig(modWith({0.25f, 0.25f, 0.9f}), {1, 1, 2, 0}, 3), 6);

    // Target 2 is velocity: 0.8 plus 0.7 is 1.5, clamped to 1.0. Slot 0, aimed at target 0, adds
    // nothing.
    EXPECT_FLOAT_EQ(QvSeqUnitBase::handleVeloModSig(modWith({0.0f, 0.8f, 0.7f}), {0, 2, 2, 0}, 3), 1.0f);
    // Target 3 is gate, and its reading is returned unscaled.
    EXPECT_FLOAT_EQ(QvSeqUnitBase::handleGateModSig(modWith({-0.4f}), {3, 0, 0, 0}, 3), -0.4f);

    // Slots aimed at Acid start (10) and Acid size (11) give both readings their sum.
    EXPECT_FLOAT_EQ(QvSeqUnitBase::handleSeqParamModSig(modWith({0.2f, 0.3f}), {10, 11, 0, 0}, 3), 0.5f);
    // Target 22 is outside the pair, so only the 0.2 of the slot aimed at 10 counts.
    EXPECT_FLOAT_EQ(QvSeqUnitBase::handleSeqParamModSig(modWith({0.2f, 0.3f}), {10, 22, 0, 0}, 3), 0.2f);

    // A sample outside the block reads nothing.
    EXPECT_EQ(QvSeqUnitBase::handlePitchModSig(modWith({0.5f}), pitchIds, 99), 0);
}

// The note-off names 62 but removes the front entry, which holds 60, leaving 62 sounding. The
// note-on asked for at sample 70 is clamped inside the 64-sample block.
TEST(SeqUnitBase, NoteOffRemovesTheOldestSoundingEntryWhicheverNoteItHolds)
{
    TestUnit unit;
    QvSoundingNotes sounding;
    QvRootScaleHandler scale;
    juce::MidiBuffer out;
    juce::AudioBuffer<float> mod(4, 64);
    int step = 0;
    unit.onBlock = [&unit](juce::MidiBuffer& o, int, QvSoundingNotes& s, int)
    {
        unit.makeNoteOn(o, 60, 0.5f, 1, 0, s);
        unit.makeNoteOn(o, 62, 0.5f, 1, 70, s); // beyond the block: clamped
        unit.makeNoteOff(o, 62, 1, 10, s);
    };
    // runBlock reaches processBlock, which runs the lambda with the block length of 64.
    unit.runBlock(out, mod, {0, 0, 0, 0}, step, 0, false, -1, 1, true, sounding, scale, 64);
    ASSERT_EQ(sounding.size(), 1);
    EXPECT_EQ(sounding.front().note, 62);
    for (const auto m : out)
        EXPECT_LT(m.samplePosition, 64);
}

// 88200 samples are four beats at 120 bpm and 44100 Hz, so clock 5 gives 16 gate cycles in that
// span and clock 8 gives 8.
TEST(SeqUnitBase, GateTimingFollowsRateAndTempoAndEndsInsideTheBlock)
{
    TestUnit unit;
    unit.setSampleRate(44100.0f);
    unit.setBpm(120.0f);
    unit.setClock(5.0f);
    unit.calcGatePhaseIncFactor();
    EXPECT_NEAR(unit.getGatePhaseInc(), 16.0 / 88200.0, 1e-12);
    unit.setClock(8.0f);
    unit.calcGatePhaseIncFactor();
    EXPECT_NEAR(unit.getGatePhaseInc(), 8.0 / 88200.0, 1e-12);

    // A gate that ends exactly at the block's end never lands on sample n.
    unit.setClock(5.0f);
    QvSoundingNotes sounding;
    QvRootScaleHandler scale;
    juce::MidiBuffer out;
    juce::AudioBuffer<float> mod(4, 512);
    int step = 0, endOffset = -1;
    unit.onBlock = [&](juce::MidiBuffer&, int, QvSoundingNotes&, int n)
    {
        // The gate length equals the whole block's phase travel, so its end falls on the block's
        // final sample, 511, not on 512.
        unit.restartGatePhase(0, 0);
        const double g0 = unit.advanceGatePhase(n);
        endOffset = unit.gateEndOffset((float)(n * unit.getGatePhaseInc()), g0);
    };
    unit.runBlock(out, mod, {0, 0, 0, 0}, step, 0, false, -1, 1, true, sounding, scale, 512);
    EXPECT_EQ(endOffset, 511);
}

// Decoding as the cases read it: octave value 2 maps to 0 and each unit is 12 semitones, clamped
// to -24 to 36; transpose is the value minus 12, clamped to plus or minus 12; pattern is truncated
// into 0 to 11. NaN gives the lowest of each.
TEST(SeqUnitBase, GlobalOctaveTransposeAndPatternDecodeAndClamp)
{
    struct Case
    {
        float goct, transp, pattern;
        int octOut, transpOut, patternOut;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 0, 0, -24, -12, 0},  {5, 24, 11, 36, 12, 11},   {2, 12, 3.9f, 0, 0, 3},
        {9, 99, 40, 36, 12, 11}, {-3, -1, -2, -24, -12, 0}, {nan, nan, nan, -24, -12, 0},
    };
    for (const auto& c : cases)
    {
        TestUnit unit;
        unit.setGlobalOct(c.goct);
        unit.setGlobalTransp(c.transp);
        unit.setPatternIndex(c.pattern);
        EXPECT_EQ(unit.getGlobalOct(), c.octOut);
        EXPECT_EQ(unit.getGlobalTransp(), c.transpOut);
        EXPECT_EQ(unit.getPatternIndex(), c.patternOut);
    }

    TestUnit unit;
    QvRootScaleHandler scale;
    unit.setGlobalOct(5);
    unit.setGlobalTransp(24);
    // Octave 36, transpose 12 and the note inputs go far past MIDI range, so the result is clamped
    // to 127; the next call, with the lowest inputs, is clamped to 0.
    EXPECT_EQ(unit.makeNoteNumber(scale, 12, 12, 24), 127); // clamped
    unit.setGlobalOct(0);
    unit.setGlobalTransp(0);
    EXPECT_EQ(unit.makeNoteNumber(scale, 0, -12, -24), 0);

    // The resync flag is one-shot: taking it reports it and then clears it.
    EXPECT_FALSE(unit.takeResyncFlag());
    unit.setResyncFlag(1.0f);
    EXPECT_TRUE(unit.takeResyncFlag());
    EXPECT_FALSE(unit.takeResyncFlag());
}
