/*
 * Drives a grid sequencer unit directly, with no host, and reads its output level once per
 * sixteenth step. playCycle sets 125 bpm, where a sixteenth is 5292 samples. It then runs 64
 * blocks of 1323 samples, a quarter step each, and takes the first output sample of every step's
 * second block. The tests set cells and the on and off levels. They then check each step's level,
 * including levels swapped so that on is below off, and on and off values outside 0..1.
 */
#include "engine/QvGridSeqUnit.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
/** The output of each of 16 steps at 125 bpm ("1/16" = 5292 samples), read in the middle of the step. */
std::vector<float> playCycle(QvGridSeqUnit& grid)
{
    grid.setBpm(125.0f);
    std::vector<float> levels, out(1323);
    double ppq = 0.0;
    for (int block = 0; block < 64; ++block)
    {
        grid.processBlock(out.data(), 1323, ppq, true);
        // Each 1323-sample block moves the quarter-note position by 1323 * 125 / 60 / 44100 =
        // 0.0625, a quarter of a sixteenth.
        ppq += 1323 * 125.0 / 60.0 / 44100.0;
        if (block % 4 == 1)
            levels.push_back(out[0]);
    }
    return levels;
}
} // namespace

TEST(GridSeqUnit, CellsChooseBetweenTheOnAndOffValues)
{
    QvGridSeqUnit grid;
    for (int s : {1, 4, 15})
        grid.setSeqStepValue(s, 1.0f);
    // Setting a cell to 0 leaves it off, so only cells 1, 4 and 15 play the on level.
    grid.setSeqStepValue(2, 0.0f);

    const auto levels = playCycle(grid);
    ASSERT_EQ(levels.size(), 16u);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(levels[(size_t)s], (s == 1 || s == 4 || s == 15) ? 1.0f : 0.0f) << s;
}

TEST(GridSeqUnit, OnAndOffValuesCanInvertTheLevels)
{
    struct Case
    {
        float on, off;
        bool allOff;
    };
    for (const auto& c : {Case{0.2f, 0.8f, false}, Case{0.2f, 0.8f, true}, Case{1.0f, 0.3f, true}})
    {
        QvGridSeqUnit grid;
        grid.setOnValue(c.on);
        grid.setOffValue(c.off);
        if (!c.allOff)
            grid.setSeqStepValue(0, 1.0f);

        const auto levels = playCycle(grid);
        EXPECT_FLOAT_EQ(levels[0], c.allOff ? c.off : c.on);
        for (size_t s = 1; s < levels.size(); ++s)
            EXPECT_FLOAT_EQ(levels[s], c.off) << s;
    }

    QvGridSeqUnit grid;
    grid.setOnValue(3.0f);
    grid.setOffValue(-1.0f);
    grid.setSeqStepValue(0, 1.0f);
    grid.setSeqStepValue(99, 1.0f); // no such cell: ignored
    const auto levels = playCycle(grid);
    // An on value of 3 and an off value of -1 come out as 1 and 0.
    EXPECT_EQ(levels[0], 1.0f);
    EXPECT_EQ(levels[1], 0.0f);
}
