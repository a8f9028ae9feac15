/*
 * Tests the main look's fixed metrics and the colour sources it draws with. It covers the alert
 * window icon area, button height, flags and fonts, text buttons, tooltip placement and drawing,
 * and the popup menu background. Each test paints with the fixture's QvCLAF_Main and checks the
 * first fill and the glyph colours of the recording.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_Main.h"

using namespace LafTestKit;

class MainLook : public LafTest
{
protected:
    QvCLAF_Main laf;
};

TEST_F(MainLook, AlertIconShrinksForShortWindowsAndWindowsWithExtras)
{
    // In each case the icon square starts a tenth of its side up and left of the origin: side 120
    // at -12, 130 at -13, and 90 at -9 when there are extras.
    EXPECT_EQ(QvCLAF_Main::alertIconArea(100, 30, false), juce::Rectangle<int>(-12, -12, 120, 120));
    EXPECT_EQ(QvCLAF_Main::alertIconArea(200, 30, false), juce::Rectangle<int>(-13, -13, 130, 130));
    EXPECT_EQ(QvCLAF_Main::alertIconArea(200, 40, true), juce::Rectangle<int>(-9, -9, 90, 90));
}

TEST_F(MainLook, AlertFontsAndFlags)
{
    EXPECT_EQ(laf.getAlertWindowButtonHeight(), 28);
    EXPECT_EQ(laf.getAlertBoxWindowFlags(), 0x101);
    // The title and message heights are 0.8 and 1.4 times the 14-point alert font: 11.2 and 19.6.
    EXPECT_FLOAT_EQ(laf.getAlertWindowTitleFont().getHeight(), 11.2f);
    EXPECT_FLOAT_EQ(laf.getAlertWindowMessageFont().getHeight(), 19.6f);
    EXPECT_FLOAT_EQ(laf.getAlertWindowFont().getHeight(), 14.0f);
    EXPECT_EQ(laf.getAlertWindowMessageFont().getTypefaceName(), "Robot Medium");
    EXPECT_TRUE(laf.getAlertWindowTitleFont().isBold());
}

TEST_F(MainLook, TextButtonsFillWithTheirOwnColoursButTakeTextColoursFromTheLook)
{
    laf.setColour(juce::TextButton::textColourOnId, cyan);
    laf.setColour(juce::TextButton::textColourOffId, magenta);

    juce::TextButton b("OK");
    // The fill must follow the button's own colours, green when on and red when off. The text must
    // come from the cyan and magenta set on the look.
    colourButton(b); // its own text colours must not be used
    b.setSize(20, 28);
    b.setToggleState(true, juce::dontSendNotification);

    for (bool over : {false, true})
    {
        const auto ops = paintButton(laf, b, over, false);
        EXPECT_EQ(ops.front().colour, green);
        EXPECT_EQ(ops.front().bounds, juce::Rectangle<float>(0, 0, 20, 28));
        const auto gl = glyphs(ops);
        ASSERT_FALSE(gl.empty());
        EXPECT_EQ(gl.front().colour, cyan);
        EXPECT_FLOAT_EQ(gl.front().fontHeight, 22.0f);
        EXPECT_EQ(gl.size(), 2u); // indents of 7 each still leave 6 pixels, so the text is drawn
    }

    b.setToggleState(false, juce::dontSendNotification);
    const auto ops = paintButton(laf, b, false, true);
    EXPECT_EQ(ops.front().colour, red);
    EXPECT_EQ(glyphs(ops).front().colour, magenta);
}

TEST_F(MainLook, TooltipOpensAwayFromTheScreenCentreAndDrawsInTheLooksColours)
{
    const juce::Rectangle<int> screen(0, 0, 1000, 800);
    // The point at x 900 lies right of the screen centre, so the box ends 12 to its left and
    // starts 6 below it. At (100, 700) the box starts 24 to the right and ends 6 above.
    const auto right = laf.getTooltipBounds("Tip", {900, 100}, screen);
    EXPECT_EQ(right.getRight(), 900 - 12);
    EXPECT_EQ(right.getY(), 106);
    const auto left = laf.getTooltipBounds("Tip", {100, 700}, screen);
    EXPECT_EQ(left.getX(), 124);
    EXPECT_EQ(left.getBottom(), 700 - 6);
    // Even at the screen's bottom right corner, a long wrapping tip must be kept wholly inside the
    // screen.
    EXPECT_TRUE(screen.contains(laf.getTooltipBounds("A much longer tip that wraps", {999, 799}, screen)));

    laf.setColour(juce::TooltipWindow::backgroundColourId, blue);
    laf.setColour(juce::TooltipWindow::textColourId, yellow);
    const auto ops = record(80, 20, [&](juce::Graphics& g) { laf.drawTooltip(g, "Tip", 80, 20); });
    EXPECT_EQ(ops.front().colour, blue);
    EXPECT_EQ(fills(ops).size(), 1u); // no outline
    EXPECT_EQ(glyphs(ops).front().colour, yellow);

    laf.setColour(juce::PopupMenu::backgroundColourId, green);
    const auto menu = record(50, 50, [&](juce::Graphics& g) { laf.drawPopupMenuBackground(g, 50, 50); });
    // The popup menu background is a single fill in the look's colour.
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].colour, green);
}
