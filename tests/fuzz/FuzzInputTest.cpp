#include <gtest/gtest.h>
#include "fuzz/FuzzInput.h"

// A kept input must decode to the same run whichever compiler built the reader.
TEST(FuzzInput, ReadsInByteOrderAndGivesZeroPastTheEnd)
{
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    FuzzInput in(bytes, sizeof(bytes));
    EXPECT_EQ(in.u16(), 0x0201);
    EXPECT_EQ(in.intIn(0, 1023), 0x0403 % 1024); // a span over 256 takes two bytes
    EXPECT_EQ(in.intIn(1, 16), 1 + 0x05 % 16);
    EXPECT_TRUE(in.empty());
    EXPECT_EQ(in.u16(), 0);
}
