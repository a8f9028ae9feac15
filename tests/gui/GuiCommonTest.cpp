/*
 * Checks shared GUI pieces: a panel's proportional sizes, the centre snap of a slider, the dimmed
 * sequencer colour and the blank panel's fill.
 */
#include <gtest/gtest.h>
#include "gui/QvBlankPanel.h"
#include "support/ComponentRender.h"

TEST(GuiCommon, ProportionalSizesRoundToWholePixels)
{
    QvBlankPanel panel;
    panel.setSize(101, 0);
    EXPECT_EQ(panel.getPropWidthInt(0.5f), 50); // 50.5 rounds to the even neighbour
    EXPECT_EQ(panel.getPropWidthFloat(0.5f), 50.0f);
    // A zero height gives zero for any proportion.
    EXPECT_EQ(panel.getPropHeightInt(0.7f), 0);
    EXPECT_EQ(panel.getPropHeightFloat(1.0f), 0.0f);
}

TEST(GuiCommon, CenterSnapSliderSticksInsideTheSinglePrecisionBand)
{
    QvTarvex_GuiCommon::CenterSnapSlider slider;
    // 0.48 to 0.51 snap to 0.5, while 0.47 and 0.52 stay put, so the band's edges lie between
    // those values.
    const struct
    {
        double in, out;
    } cases[] = {{0.49, 0.5}, {0.51, 0.5}, {0.48, 0.5}, {0.52, 0.52}, {0.51999999, 0.51999999},
                 {0.3, 0.3},  {0.47, 0.47}};
    for (const auto& c : cases)
        EXPECT_EQ(slider.snapValue(c.in, juce::Slider::absoluteDrag), c.out) << c.in;
}

TEST(GuiCommon, DimmedSequencerColourKeepsTheChannelsWithAlphaByte40)
{
    const auto on = QvTarvex_GuiCommon::seqPanelColor_, off = QvTarvex_GuiCommon::seqPanelOffColor_;
    // Alpha 40 of 255 dims the colour without changing its hue.
    EXPECT_EQ(off.getAlpha(), 40);
    EXPECT_EQ(off.getRed(), on.getRed());
    EXPECT_EQ(off.getGreen(), on.getGreen());
    EXPECT_EQ(off.getBlue(), on.getBlue());
}

TEST(GuiCommon, BlankPanelPaintsSolidBackground)
{
    QvBlankPanel panel;
    panel.setSize(37, 11);
    EXPECT_TRUE(panel.isOpaque());
    const auto image = ComponentRender::render(panel);
    // Every pixel must be opaque 0x0a0a0a; the first one that differs stops the test and names its
    // place.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getARGB(), 0xff0a0a0au) << x << "," << y;
}
