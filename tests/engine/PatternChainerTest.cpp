/*
 * Exercises the pattern chainer, which returns the pattern held by the slot a count selects, or -1
 * when it is off. A fixture fills the 16 slots through (slot*5+1)%12, and patternOf repeats that
 * formula for expectations. The tests vary on/off, slot count and count, and read the clock source
 * after publish.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvTarvex_PatternChainer.h"

namespace
{
struct Chainer : public ::testing::Test
{
    Chainer()
    {
        // Neighbouring slots get different patterns (1, 6, 11, 4, ...), so picking the wrong slot
        // shows up as a wrong number.
        for (int s = 0; s < 16; ++s)
            chainer.setChainerStepValue(s, (float)((s * 5 + 1) % 12));
    }
    int patternOf(int slot) const { return (slot * 5 + 1) % 12; }
    QvTarvex_PatternChainer chainer;
};
} // namespace

TEST_F(Chainer, PlaysTheSlotOfTheCountModuloTheSize)
{
    chainer.setChainerOnOff(1.0f);
    chainer.setChainerStepSize(3.0f); // 4 slots
    // Count 5 over 4 slots is slot 1, pattern (1*5+1)%12 = 6. With 8 slots, count 5 is slot 5,
    // pattern 26%12 = 2.
    EXPECT_EQ(chainer.processBlock(5), patternOf(1));
    EXPECT_EQ(chainer.getLiveSlot(), 1);
    chainer.setChainerStepSize(7.0f);
    EXPECT_EQ(chainer.processBlock(5), patternOf(5));
    chainer.setChainerStepSize(2.0f); // 8 to 3 slots: count 5 plays slot 2
    EXPECT_EQ(chainer.processBlock(5), patternOf(2));
    chainer.publish();
    // After publish, the clock source reads the slot played by the last block, here 2.
    EXPECT_EQ((int)chainer.getChainerClockSource().getValue(), 2);
}

TEST_F(Chainer, StoppedHostPlaysSlotZeroAndOffGivesMinusOne)
{
    EXPECT_EQ(chainer.processBlock(3), -1);
    chainer.publish();
    EXPECT_EQ((int)chainer.getChainerClockSource().getValue(), 0);

    chainer.setChainerOnOff(1.0f);
    EXPECT_EQ(chainer.processBlock(0), patternOf(0));
    EXPECT_EQ(chainer.processBlock(2), patternOf(2));
    chainer.publish();
    EXPECT_EQ((int)chainer.getChainerClockSource().getValue(), 2);

    chainer.setChainerOnOff(0.0f);
    // Once the chainer is off, publish shows 0 as well as the block returning -1.
    EXPECT_EQ(chainer.processBlock(2), -1);
    chainer.publish();
    EXPECT_EQ((int)chainer.getChainerClockSource().getValue(), 0);

    chainer.setChainerOnOff(1.0f); // the current slot shows again at the next block
    chainer.processBlock(2);
    chainer.publish();
    EXPECT_EQ((int)chainer.getChainerClockSource().getValue(), 2);
}

TEST_F(Chainer, OutOfRangeValuesNeverIndexOutside)
{
    chainer.setChainerOnOff(1.0f);
    chainer.setChainerStepSize(99.0f); // 16 slots
    chainer.setChainerStepValue(15, 40.0f);
    chainer.setChainerStepValue(16, 3.0f); // no such slot
    chainer.setChainerStepValue(-1, 3.0f);
    // A size of 99 clamps to 16 slots and a value of 40 clamps to pattern 11. The writes to slots
    // 16 and -1 must change nothing, which the slot-0 checks below bear out.
    EXPECT_EQ(chainer.processBlock(15), 11);
    chainer.setChainerStepSize(-4.0f); // 1 slot
    EXPECT_EQ(chainer.processBlock(7), patternOf(0));
    // A negative count still lands on the only slot.
    EXPECT_EQ(chainer.processBlock(-3), patternOf(0));
}
