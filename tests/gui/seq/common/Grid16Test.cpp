#include <gtest/gtest.h>
#include "gui/seq/common/QvTarvex_SeqPanel_Grid16.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"

namespace
{
/** Counts the writes that reach the 16 accent parameters. */
struct Grid16WriteCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override { ++writes; }
    void parameterGestureChanged(int, bool starting) override { gestures += starting ? 1 : 0; }
    int writes = 0, gestures = 0;
};

/** The Acid accent grid, 330 pixels wide: cells of 20 pixels and a strip of 10 at the right. */
class Grid16Test : public ProcessorFixture<>
{
protected:
    Grid16Test()
    {
        for (int i = 0; i < 16; ++i)
        {
            grid.setAttachment(*processor.getValueTreeState(), id(i + 1), i);
            param(id(i + 1))->addListener(&counter);
        }
        grid.setBounds(0, 0, 330, 20);
        grid.setVisible(true);
    }
    ~Grid16Test() override
    {
        for (int i = 0; i < 16; ++i)
            param(id(i + 1))->removeListener(&counter);
    }

    static juce::String id(int step) { return "acid_acc_step" + juce::String(step); }
    /** The 1-based steps whose parameter is on. */
    std::vector<int> onSteps()
    {
        std::vector<int> on;
        for (int s = 1; s <= 16; ++s)
            if (valueOf(id(s)) > 0.5f)
                on.push_back(s);
        return on;
    }
    /** The point in the middle of step s's cell, at height y. */
    static juce::Point<int> at(int step, int y = 10) { return {(step - 1) * 20 + 10, y}; }

    QvTarvex_SeqPanel_Grid16 grid;
    Grid16WriteCounter counter;
};
} // namespace

TEST_F(Grid16Test, AClickTogglesTheStepUnderThePointerWhicheverButtonIsPressed)
{
    MouseDriver::click(grid, {2 * 20 + 15, 10}); // right half of step 3
    EXPECT_EQ(onSteps(), std::vector<int>{3});
    EXPECT_EQ(grid.getCell(2).getComponentID(), id(3));
    MouseDriver::click(grid, at(3), MouseDriver::right());
    EXPECT_EQ(onSteps(), std::vector<int>{});
    EXPECT_EQ(counter.writes, 2);
    EXPECT_EQ(counter.gestures, 2);
}

TEST_F(Grid16Test, ADragPaintsThePressedStateOntoEveryCellPassedAndWritesOnlyChangedCells)
{
    set(id(5), 1.0f);
    counter.writes = 0;

    // Press on an off cell: it turns on and the stroke paints on; step 5 is already on and is not written.
    MouseDriver::dragPath(grid, {at(3), at(4), at(5), at(6), at(6)});
    EXPECT_EQ(onSteps(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(counter.writes, 3);

    // Press on an on cell: the stroke paints off.
    MouseDriver::dragPath(grid, {at(6), at(5), at(4)});
    EXPECT_EQ(onSteps(), std::vector<int>{3});
}

TEST_F(Grid16Test, OnlyThePointersXPicksTheCellBeyondTheEdgesAndOverTheUncoveredStrip)
{
    // Past the left edge and far below the row: step 1; past the right edge: step 16.
    MouseDriver::dragPath(grid, {at(2), {-40, 10}, {-40, 300}, {900, -50}});
    EXPECT_EQ(onSteps(), (std::vector<int>{1, 2, 16}));

    // The strip right of the 16th cell belongs to step 16.
    MouseDriver::click(grid, {325, 10});
    EXPECT_EQ(onSteps(), (std::vector<int>{1, 2}));
}

TEST_F(Grid16Test, MovesReleasesAndTheWheelWriteNothing)
{
    juce::MouseEvent move(juce::Desktop::getInstance().getMainMouseSource(), at(4).toFloat(), {}, 1.0f, 0.0f,
                          0.0f, 0.0f, 0.0f, &grid, &grid, juce::Time::getCurrentTime(), at(4).toFloat(),
                          juce::Time::getCurrentTime(), 0, false);
    grid.mouseEnter(move);
    grid.mouseMove(move);
    grid.mouseUp(move.withNewPosition(at(7).toFloat()));
    grid.mouseWheelMove(move, juce::MouseWheelDetails{0.0f, 1.0f, false, false, false});
    EXPECT_EQ(counter.writes, 0);
}

TEST_F(Grid16Test, WithMidiLearnOnEachCellTakesItsOwnClicksAndNothingPaints)
{
    grid.setMidiLearnState(true);
    auto* hit = MouseDriver::dragPath(grid, {at(2), at(3), at(4)});
    EXPECT_EQ(hit, &grid.getCell(1));
    EXPECT_EQ(hit->getComponentID(), id(2));
    EXPECT_EQ(onSteps(), std::vector<int>{}) << "the drag painted, or the cell toggled on a release off it";
    MouseDriver::click(grid, at(2));
    EXPECT_EQ(onSteps(), std::vector<int>{2}); // a plain toggle of the clicked cell

    grid.setMidiLearnState(false);
    EXPECT_EQ(MouseDriver::click(grid, at(9)), &grid);
    EXPECT_EQ(onSteps(), (std::vector<int>{2, 9}));
}
