#include "engine/QvDirectionWalker.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
std::vector<int> walk(int mode, int start, int size, int counts)
{
    juce::Random random(7);
    int walkPos = -1;
    std::vector<int> steps;
    for (int c = 0; c < counts; ++c)
        steps.push_back(QvDirectionWalker::stepForCount(mode, c, start, size, walkPos, random));
    return steps;
}
} // namespace

TEST(StepSeqDirectionWalker, DeterministicModesFollowTheirOrders)
{
    struct Case
    {
        int mode, start, size;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 0, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}},
        {0, 14, 4, {14, 15, 0, 1, 14}}, // the window wraps from step 15 to step 0
        {1, 0, 4, {3, 2, 1, 0, 3}},
        {2, 0, 4, {0, 1, 2, 3, 2, 1, 0, 1}},
        {3, 0, 4, {0, 1, 2, 3, 3, 2, 1, 0, 0}},
        {2, 5, 1, {5, 5, 5}},
        {3, 5, 1, {5, 5, 5}},
        {0, 0, 0, {0, 0, 0}},                                                  // size 0 acts as 1
        {0, 0, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}}, // size 20 as 16
        {2, 0, 2, {0, 1, 0, 1}},
        {3, 0, 2, {0, 1, 1, 0, 0}},
    };

    for (const auto& c : cases)
        EXPECT_EQ(walk(c.mode, c.start, c.size, (int)c.expected.size()), c.expected)
            << "mode " << c.mode << " start " << c.start << " size " << c.size;
}

TEST(StepSeqDirectionWalker, RandomWalkReflectsAtTheWindowEnds)
{
    juce::Random random(3);
    // Starting anew gives the window start whatever the coin.
    int pos = -1;
    EXPECT_EQ(QvDirectionWalker::randomWalkStep(6, 4, pos, random), 6);
    EXPECT_EQ(pos, 0);

    // From either end every coin leads inward; a window that shrank below the position continues at its top.
    for (int trial = 0; trial < 50; ++trial)
    {
        pos = 0;
        EXPECT_EQ(QvDirectionWalker::randomWalkStep(6, 4, pos, random), 7);
        EXPECT_EQ(pos, 1);
        pos = 3;
        QvDirectionWalker::randomWalkStep(6, 4, pos, random);
        EXPECT_TRUE(pos == 2) << pos;
        pos = 10;
        EXPECT_EQ(QvDirectionWalker::randomWalkStep(14, 4, pos, random), 0); // (14 + 2) mod 16
        EXPECT_EQ(pos, 2);
        pos = 0;
        EXPECT_EQ(QvDirectionWalker::randomWalkStep(9, 1, pos, random), 9);
        EXPECT_EQ(pos, 0);
    }

    // Seeded walks repeat exactly.
    EXPECT_EQ(walk(5, 0, 8, 64), walk(5, 0, 8, 64));
    EXPECT_EQ(walk(4, 0, 8, 64), walk(4, 0, 8, 64));
}
