/*
 * Checks the editor window's sizing: the opening size and where the main panel and corner handle
 * sit, the constrainer's ratio and limits, how a stored size is clamped when the editor opens, and
 * when a resize reaches the processor and the settings file. Sessions built with false open the
 * editor only when openEditor is called, so a stored size or a file stamp can be set up first.
 */
#include <gtest/gtest.h>
#include "support/EditorSession.h"

namespace
{
// The settings file in the session's home folder, read to see whether and what the editor wrote.
juce::File settingsFile(const EditorSession& session)
{
    return session.getHome().getSettingsFolder().getChildFile("QV-Tarvex.settings");
}
} // namespace

TEST(EditorWindow, OpensAtTheDefaultSizeWithMainPanelAndCornerHandlePlaced)
{
    EditorSession session;
    auto& editor = session.getEditor();
    EXPECT_EQ(editor.getWidth(), 900);
    EXPECT_EQ(editor.getHeight(), 468);
    // The margins follow the height: 2 px at the sides either way, 4 px top and bottom at 468 high
    // but 5 px at 586.
    EXPECT_EQ(session.getGuiMain().getBounds(), juce::Rectangle<int>(2, 4, 896, 460));
    // The 20 x 20 handle fills the bottom-right corner: 880 + 20 = 900, 448 + 20 = 468.
    EXPECT_EQ(editor.getResizer().getBounds(), juce::Rectangle<int>(880, 448, 20, 20));

    editor.setSize(1126, 586);
    EXPECT_EQ(session.getGuiMain().getBounds(), juce::Rectangle<int>(2, 5, 1122, 576));
}

TEST(EditorWindow, KeepsTheRatioWithinItsLimits)
{
    EditorSession session;
    auto& c = session.getEditor().getConstrainer();
    // The minimum is half the default 900 x 468 and the maximum is eight times the design size
    // 1126 x 586.
    EXPECT_EQ(c.getMinimumWidth(), 450);
    EXPECT_EQ(c.getMinimumHeight(), 234);
    EXPECT_EQ(c.getMaximumWidth(), 9008);
    EXPECT_EQ(c.getMaximumHeight(), 4688);
    EXPECT_FLOAT_EQ((float)c.getFixedAspectRatio(), 1126.0f / 586.0f);

    // What a drag of the corner handle asks for is brought back to the ratio and the limits.
    const struct
    {
        juce::Rectangle<int> asked, expected;
    } drags[] = {{{0, 0, 100, 100}, {0, 0, 450, 234}}, {{0, 0, 20000, 9000}, {0, 0, 9008, 4688}}};
    for (const auto& d : drags)
    {
        auto bounds = d.asked;
        // The last four flags mark a drag of the bottom and right edges; the limits rectangle is
        // large enough not to clip, so only the constrainer acts.
        c.checkBounds(bounds, {0, 0, 900, 468}, {0, 0, 100000, 100000}, false, false, true, true);
        // One pixel of slack allows for rounding to the ratio.
        EXPECT_NEAR(bounds.getWidth(), d.expected.getWidth(), 1) << d.asked.toString();
        EXPECT_NEAR(bounds.getHeight(), d.expected.getHeight(), 1) << d.asked.toString();
    }
}

TEST(EditorWindow, StoredSizeOutsideTheLimitsOpensClampedAtTheRatio)
{
    // 1800 x 937 is in range and kept; 100 x 52 rises to the minimum; 450 x 100 keeps its width
    // and takes 234 from the ratio; 20000 x 10409 drops to the maximum; 1000 x 9000 keeps its
    // width and gets 1000 / (1126 / 586) ≈ 520.4, so 520.
    const struct
    {
        juce::Point<int> stored, opened;
    } cases[] = {{{1800, 937}, {1800, 937}},
                 {{100, 52}, {450, 234}},
                 {{450, 100}, {450, 234}},
                 {{20000, 10409}, {9008, 4688}},
                 {{1000, 9000}, {1000, 520}}};
    for (const auto& c : cases)
    {
        EditorSession session(false);
        session.getProcessor().lastWidthHeight = c.stored;
        session.openEditor();
        EXPECT_EQ(session.getEditor().getWidth(), c.opened.x) << c.stored.toString();
        EXPECT_EQ(session.getEditor().getHeight(), c.opened.y) << c.stored.toString();
    }
}

TEST(EditorWindow, OpeningWritesNoFileAndAResizeIsStoredOnceHalfASecondLater)
{
    EditorSession session(false);
    const auto file = settingsFile(session);
    ASSERT_TRUE(file.existsAsFile());
    const auto before = file.loadFileAsString();
    // An old stamp makes any write during opening show as a changed time.
    file.setLastModificationTime(juce::Time(2000, 0, 1, 0, 0));
    const auto stamp = file.getLastModificationTime();

    session.openEditor();
    // 700 ms is longer than the half-second wait, so a delayed write would have happened by now.
    session.pump(700);
    EXPECT_EQ(file.getLastModificationTime(), stamp);
    EXPECT_EQ(file.loadFileAsString(), before);

    auto& editor = session.getEditor();
    // Two sizes in quick succession: only the last is stored.
    editor.setSize(1000, 520);
    editor.setSize(1126, 586);
    session.pump(200);
    EXPECT_EQ(session.getProcessor().getLastWidthHeight(), juce::Point<int>(900, 468)) << "stored too early";
    session.pump(600);
    EXPECT_EQ(session.getProcessor().getLastWidthHeight(), juce::Point<int>(1126, 586));
    EXPECT_TRUE(file.loadFileAsString().contains("1126"));
}

// Closing stores the new size at once, without waiting out the delay.
TEST(EditorWindow, AWindowClosedRightAfterAResizeKeepsItsNewSize)
{
    EditorSession session;
    session.getEditor().setSize(1126, 586);
    session.closeEditor();
    EXPECT_EQ(session.getProcessor().getLastWidthHeight(), juce::Point<int>(1126, 586));
    session.openEditor();
    EXPECT_EQ(session.getEditor().getWidth(), 1126);
}
