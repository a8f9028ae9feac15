/*
 * Builds each 16-cell row of the sequencer panels bare and checks the behaviour they share.
 * Through one window of start and size, steps outside it are dimmed to alpha 0.3, wrapping past
 * step 16. Cells take truncated sixteenths of the row's width. Rows::forEach passes each row with
 * a name and a cell accessor, so one generic lambda checks all five rows.
 */
#include <gtest/gtest.h>
#include "gui/seq/common/QvTarvex_SeqPanel_Grid16.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_Knobx16.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_LockButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"

namespace
{
/** Every row of 16 of the sequencer panels, built bare. */
struct Rows
{
    QvTarvex_SeqPanel_Knobx16 knobs;
    QvTarvex_SeqPanel_OctButtonx16 octaves;
    QvTarvex_SeqPanel_Grid16 grid;
    QvTarvex_SeqPanel_LockButtonx16 locks;
    QvTarvex_SeqPanel_StepLedx16 lights;

    // Calls each with the row's name, the row itself and a lambda returning its cell i.
    template <typename Each> void forEach(Each each)
    {
        each("knobs", knobs, [this](int i) -> juce::Component& { return knobs.getCell(i); });
        each("octaves", octaves, [this](int i) -> juce::Component& { return octaves.getCell(i); });
        each("grid", grid, [this](int i) -> juce::Component& { return grid.getCell(i); });
        each("locks", locks, [this](int i) -> juce::Component& { return locks.getCell(i); });
        each("lights", lights, [this](int i) -> juce::Component& { return lights.getCell(i); });
    }
    void setStartSize(int start, int size)
    {
        // Applies the same window to all five rows so each case checks them together.
        knobs.setStartSize(start, size);
        octaves.setStartSize(start, size);
        grid.setStartSize(start, size);
        locks.setStartSize(start, size);
        lights.setStartSize(start, size);
    }
};
} // namespace

TEST(StepRows, EveryRowDimsTheStepsOutsideTheWindowAndWrapsPastStep16)
{
    const struct
    {
        int start, size;
        std::vector<int> fullSteps; // 1-based
    } cases[] = {{0, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                 {8, 0, {9}},
                 {14, 3, {15, 16, 1, 2}},
                 {4, 7, {5, 6, 7, 8, 9, 10, 11, 12}},
                 {12, 7, {13, 14, 15, 16, 1, 2, 3, 4}}};

    Rows rows;
    for (const auto& c : cases)
    {
        rows.setStartSize(c.start, c.size);
        rows.forEach(
            [&](const char* name, juce::Component&, auto control)
            {
                for (int i = 0; i < 16; ++i)
                {
                    const bool full =
                        std::find(c.fullSteps.begin(), c.fullSteps.end(), i + 1) != c.fullSteps.end();
                    // Full steps have alpha 1 and the others 0.3.
                    EXPECT_NEAR(control(i).getAlpha(), full ? 1.0f : 0.3f, 0.01f) // kept in 8 bits
                        << name << " start " << c.start << " size " << c.size << " step " << i + 1;
                }
            });
    }
}

TEST(StepRows, CellsAreTruncatedSixteenthsLeavingTheRestOfTheWidthAsBackground)
{
    Rows rows;
    // At width 330 a sixteenth is 20.625, truncated to 20 pixels.
    rows.forEach([](const char*, juce::Component& row, auto) { row.setSize(330, 20); });
    rows.forEach(
        [](const char* name, juce::Component&, auto control)
        {
            EXPECT_EQ(control(0).getBounds(), juce::Rectangle<int>(0, 0, 20, control(0).getHeight())) << name;
            // Cell 16 spans 300 to 320, leaving 10 pixels of background on the right.
            EXPECT_EQ(control(15).getX(), 300) << name;
            EXPECT_EQ(control(15).getRight(), 320) << name;
            // The lock toggles leave a 2-pixel strip of background under them.
            EXPECT_EQ(control(7).getHeight(), juce::String(name) == "locks" ? 18 : 20) << name;
        });

    // A 2-pixel-high lock row leaves no height for its cells.
    rows.locks.setSize(330, 2);
    EXPECT_EQ(rows.locks.getCell(0).getHeight(), 0);
}
