/*
 * Checks the main panel's computeLayout: each child's rectangle at the design and default sizes,
 * no negative sizes for tiny panels, and where the title and maker name sit. The first test goes
 * through the editor, so it also checks that the layout is what the children get.
 */
#include <gtest/gtest.h>
#include "support/EditorSession.h"

namespace
{
using R = juce::Rectangle<int>;

// One editor size and the place the layout must give each child at it.
struct Expected
{
    juce::Point<int> editorSize;
    R menuPanel, seqPanel, seqModeButton, tooltipLabel, modPanel, settingPanel, title, maker, infoIcon;
};

// From the layout rules: at the design size these are the worked example's figures (main panel 1122 x 576);
// at the default size the main panel is 896 x 460.
const Expected sizes[] = {
    {{1126, 586},
     {168, 5, 831, 23},
     {9, 32, 1104, 278},
     {10, 317, 618, 20},
     {672, 317, 429, 20},
     {9, 344, 619, 223},
     {635, 344, 478, 223},
     {16, 5, 123, 21},
     {999, 5, 104, 21},
     {648, 320, 13, 13}},
    {{900, 468},
     {134, 4, 663, 18},
     {7, 25, 882, 222},
     {8, 253, 493, 16},
     {536, 253, 344, 16},
     {7, 274, 495, 179},
     {507, 274, 382, 179},
     {13, 4, 98, 16},
     {798, 4, 83, 16},
     {517, 255, 11, 11}},
};
} // namespace

TEST(GuiMainLayout, ChildrenSitWhereTheLayoutRulesPutThem)
{
    EditorSession session;
    for (const auto& e : sizes)
    {
        // Resizing the editor lays out the main panel again; the layout is read only after that.
        session.getEditor().setSize(e.editorSize.x, e.editorSize.y);
        auto& main = session.getGuiMain();
        const auto& l = main.getLayout();
        const auto at = e.editorSize.toString();
        EXPECT_EQ(l.menuPanel, e.menuPanel) << at;
        EXPECT_EQ(l.seqPanel, e.seqPanel) << at;
        EXPECT_EQ(l.seqModeButton, e.seqModeButton) << at;
        EXPECT_EQ(l.tooltipLabel, e.tooltipLabel) << at;
        EXPECT_EQ(l.modPanel, e.modPanel) << at;
        EXPECT_EQ(l.settingPanel, e.settingPanel) << at;
        EXPECT_EQ(l.title, e.title) << at;
        EXPECT_EQ(l.maker, e.maker) << at;
        EXPECT_EQ(l.infoIcon, e.infoIcon) << at;
        // The label's own bounds must match, so the layout is applied and not just computed.
        EXPECT_EQ(main.getTooltipLabel().getBounds(), e.tooltipLabel) << at;
    }
}

TEST(GuiMainLayout, NarrowPanelGivesEmptyRectanglesNotNegativeOnes)
{
    // An empty panel, a very narrow one and a very short one.
    for (const auto& size : {juce::Point<int>(0, 0), juce::Point<int>(3, 500), juce::Point<int>(40, 2)})
    {
        const auto l = QvTarvex_GuiMain::computeLayout(size.x, size.y);
        for (const auto& r : {l.menuPanel, l.seqPanel, l.seqModeButton, l.tooltipBackdrop, l.tooltipLabel,
                              l.modPanel, l.settingPanel, l.title, l.maker})
        {
            EXPECT_GE(r.getWidth(), 0) << size.toString();
            EXPECT_GE(r.getHeight(), 0) << size.toString();
        }
    }
    // At width 12 the tooltip label has no room and gets width 0 rather than a negative one.
    EXPECT_EQ(QvTarvex_GuiMain::computeLayout(12, 300).tooltipLabel.getWidth(), 0);
}

TEST(GuiMainLayout, MakerNameEndsBeforeTheRightEdgeAndTitleStartsNearTheLeft)
{
    const auto l = QvTarvex_GuiMain::computeLayout(1122, 576);
    // At 1122 the title is 123 wide, and int(123 × 0.85) = 104, so the maker's gap to the right
    // edge is 19 px; the table's maker ends at 999 + 104 = 1103, which is 19 px short of 1122.
    EXPECT_EQ(1122 - l.maker.getRight(), l.title.getWidth() - (int)(l.title.getWidth() * 0.85f));
    // round(1122 × 0.014) = round(15.708) = 16, the title x in the table.
    EXPECT_EQ(l.title.getX(), juce::roundToInt(1122 * 0.014f));
    EXPECT_EQ(l.plateInset, 3);
}
