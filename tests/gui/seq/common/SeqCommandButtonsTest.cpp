/*
 * Tests two small sequencer controls: the randomize/clear pair, which reports clicks to its
 * listener as the lane id prefixed with "rnd_" or "rst_" and splits its width around a gap, and
 * the six-button direction bar, which sets two rows of three from its attached parameter and
 * writes the clicked button's index back to that parameter.
 */
#include <gtest/gtest.h>
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_SeqDirPanel1.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/ClickLog.h"

namespace
{
void seqButtonsPump(int ms = 20)
{
    // Runs the message loop for the given milliseconds so queued asynchronous updates, such as an
    // attachment pushing a parameter value to its buttons, arrive before the checks.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}
} // namespace

TEST(RndRstButton, ReportsClicksUnderTheLanesIdsAndSplitsItsWidthAroundAGap)
{
    QvTarvex_SeqPanel_RndRstButton pair;
    ClickLog log;
    pair.addListerner(&log, "step16_oct");
    pair.setBounds(0, 0, 40, 20);
    pair.setVisible(true);

    MouseDriver::clickOn(pair, pair.getRandomizeButton());
    MouseDriver::clickOn(pair, pair.getResetButton());
    EXPECT_EQ(log.ids, (juce::StringArray{"rnd_step16_oct", "rst_step16_oct"}));
    EXPECT_EQ(pair.getRandomizeButton().getTooltip(), "randomize");
    EXPECT_EQ(pair.getResetButton().getTooltip(), "clear");
    // At width 40 each button gets 19 pixels with a 2-pixel gap between them: 19 + 2 + 19 = 40.
    EXPECT_EQ(pair.getRandomizeButton().getBounds(), juce::Rectangle<int>(0, 0, 19, 20));
    EXPECT_EQ(pair.getResetButton().getBounds(), juce::Rectangle<int>(21, 0, 19, 20));

    // A width of 1 cannot hold the gap, so both buttons collapse to zero width, with the reset
    // button placed at x 1.
    pair.setBounds(0, 0, 1, 20);
    EXPECT_EQ(pair.getRandomizeButton().getBounds(), juce::Rectangle<int>(0, 0, 0, 20));
    EXPECT_EQ(pair.getResetButton().getBounds(), juce::Rectangle<int>(1, 0, 0, 20));
}

class SeqDirPanelTest : public ProcessorFixture<>
{
};

TEST_F(SeqDirPanelTest, SixModesInTwoCentredRowsFollowAndWriteTheDirection)
{
    set("acid_direction", 3.0f);
    // The constructor argument is the radio group id that every button carries, checked below as
    // 1000.
    QvTarvex_SeqPanel_SeqDirPanel1 bar(1000);
    bar.setAttachment(*processor.getValueTreeState(), "acid_direction");
    bar.setBounds(0, 0, 119, 48);
    bar.setVisible(true);
    seqButtonsPump();
    EXPECT_TRUE(bar.getButton(3).getToggleState()); // "><2", bottom left

    // d = 38, e = 24, middle column at 40.
    const juce::Rectangle<int> expected[] = {{2, 0, 38, 24},  {40, 0, 38, 24},  {78, 0, 38, 24},
                                             {2, 24, 38, 24}, {40, 24, 38, 24}, {78, 24, 38, 24}};
    // Three 38-pixel columns take 114 of the 119 pixels, and 2 of the 5 left over go on the left,
    // so the columns start at 2, 40 and 78; two rows of 24 fill the height of 48.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(bar.getButton(i).getBounds(), expected[i]) << i;
        EXPECT_EQ(bar.getButton(i).getComponentID(), "acid_direction");
        EXPECT_EQ(bar.getButton(i).getRadioGroupId(), 1000);
    }
    EXPECT_EQ(bar.getButton(2).getTooltip(), "running direction : for/back1,   e.g. 1>2>3>2>1...");

    // The bar writes the clicked button's index as the parameter value, so button 5 gives 5.
    MouseDriver::clickOn(bar, bar.getButton(5));
    EXPECT_EQ(valueOf("acid_direction"), 5.0f);
}
