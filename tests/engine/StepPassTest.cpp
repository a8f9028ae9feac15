/*
 * Exercises QvStepPass, which stores sets of the 16 steps as bits. Ranges are inclusive and clamp
 * to 0 to 15, windows wrap from 15 to 0, and step indices wrap modulo 16. firstInWindow and
 * drawInWindow pick steps that are both in the set and in the window, or return -1. A pass object
 * clears steps as they play and restores all of them on restart.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvStepPass.h"

namespace
{
QvStepPass::StepSet setOf(std::initializer_list<int> steps)
{
    QvStepPass::StepSet s = 0;
    for (int step : steps)
        s |= QvStepPass::stepBit(step);
    return s;
}
} // namespace

TEST(StepPass, RangesAndWindowsWrapAndClamp)
{
    EXPECT_EQ(QvStepPass::rangeSet(2, 4), setOf({2, 3, 4}));
    EXPECT_EQ(QvStepPass::rangeSet(0, -1), 0u); // an empty range
    EXPECT_EQ(QvStepPass::rangeSet(9, 8), 0u);
    // The ends are clamped to 0 and 15, so the full set results.
    EXPECT_EQ(QvStepPass::rangeSet(-5, 20), QvStepPass::allSteps);
    EXPECT_EQ(QvStepPass::windowSet(14, 4), setOf({14, 15, 0, 1}));
    EXPECT_EQ(QvStepPass::windowSet(3, 0), 0u);
    EXPECT_EQ(QvStepPass::windowSet(3, 40), QvStepPass::allSteps);
    EXPECT_EQ(QvStepPass::stepBit(-1), setOf({15}));
}

TEST(StepPass, FirstInWindowWalksFromEitherEnd)
{
    const auto steps = setOf({15, 1, 5});
    // Window 14 with size 4 is 14, 15, 0, 1. Walked forward the first member of the set is 15, and
    // walked from the far end it is 1. Window 2 to 4 holds none of the set, and size 0 holds
    // nothing.
    EXPECT_EQ(QvStepPass::firstInWindow(steps, 14, 4, false), 15);
    EXPECT_EQ(QvStepPass::firstInWindow(steps, 14, 4, true), 1);
    EXPECT_EQ(QvStepPass::firstInWindow(steps, 2, 3, false), -1);
    EXPECT_EQ(QvStepPass::firstInWindow(steps, 2, 0, false), -1);
}

TEST(StepPass, DrawsOnlyWindowStepsOfTheSet)
{
    juce::Random random(3);
    const auto steps = setOf({0, 2, 7, 9});
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(QvStepPass::drawInWindow(steps, 6, 13, random));
    EXPECT_EQ(seen, (std::set<int>{7, 9, 0, 2}));
    EXPECT_EQ(QvStepPass::drawInWindow(steps, 3, 3, random), -1);
}

TEST(StepPass, ClearsAndRestarts)
{
    QvStepPass pass;
    EXPECT_EQ(pass.getUnplayed(), QvStepPass::allSteps);
    pass.clear(3);
    // Clears steps 8 to 15 inclusive.
    pass.clearRange(8, 15);
    pass.clear(19); // step 3 again
    EXPECT_EQ(pass.getUnplayed(), setOf({0, 1, 2, 4, 5, 6, 7}));
    EXPECT_FALSE(pass.isUnplayed(3));
    // Restart marks every step unplayed again.
    pass.restart();
    EXPECT_TRUE(pass.isUnplayed(3));
}
