/*
 * Tests the Acid sequencer panel, built over the fixture's processor state with a ClickLog for
 * command ids and a Value for the running step. makePanel gives each test a visible 1000x300
 * panel, matching the computeLayout(1000, 300) rectangles that the click tests aim at. fullSteps
 * reads which of the 16 steps are at full alpha across seven rows, and that is how the tests
 * observe the start/size window. The tests cover exact layout rectangles and degenerate sizes,
 * dimming by start and size through construction, automation and a double-click, command buttons
 * that only report ids, and clicks and drags on lock, octave, accent and start controls.
 */
#include <gtest/gtest.h>
#include "gui/seq/acid/QvTarvex_SeqPanel_AcidSeq.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "support/ClickLog.h"

namespace
{
class AcidPanelTest : public ProcessorFixture<>
{
protected:
    std::unique_ptr<QvTarvex_SeqPanel_AcidSeq> makePanel()
    {
        // The panel receives the state, a pointer to log and runningStep. It is a local of each
        // test body, so it is destroyed before the fixture's members.
        auto panel =
            std::make_unique<QvTarvex_SeqPanel_AcidSeq>(*processor.getValueTreeState(), &log, runningStep);
        // The bounds must equal the size passed to computeLayout in the tests, or their click
        // points miss.
        panel->setBounds(0, 0, 1000, 300);
        panel->setVisible(true);
        return panel;
    }

    /** The 1-based steps at full alpha in every step row; fails when the rows disagree. */
    std::vector<int> fullSteps(QvTarvex_SeqPanel_AcidSeq& p)
    {
        std::vector<int> steps;
        // i is the 0-based step; results are reported 1-based.
        for (int i = 0; i < 16; ++i)
        {
            const float alphas[] = {p.knobRow.getCell(i).getAlpha(),    p.octRow.getCell(i).getAlpha(),
                                    p.accentGrid.getCell(i).getAlpha(), p.slideGrid.getCell(i).getAlpha(),
                                    p.onOffGrid.getCell(i).getAlpha(),  p.lightRow.getCell(i).getAlpha(),
                                    p.lockRow.getCell(i).getAlpha()};
            // Every row must share the knob row's alpha. A mismatch is reported, but the step is
            // still judged by alphas[0].
            for (float a : alphas)
                EXPECT_EQ(a, alphas[0]) << "rows disagree at step " << i + 1;
            // Only exactly 1.0 counts as in the window; dimmed cells carry any other alpha.
            if (alphas[0] == 1.0f)
                steps.push_back(i + 1);
        }
        return steps;
    }

    // Searches direct children only and returns nullptr when no slider has that ID, so callers can
    // ASSERT before dereferencing.
    static juce::Slider* box(QvTarvex_SeqPanel_AcidSeq& p, const juce::String& id)
    {
        for (auto* child : p.getChildren())
            if (auto* s = dynamic_cast<juce::Slider*>(child); s != nullptr && s->getComponentID() == id)
                return s;
        return nullptr;
    }

    // Starts at -1, which is not any step index 0..15.
    juce::Value runningStep{-1};
    ClickLog log;
};
} // namespace

TEST_F(AcidPanelTest, LayoutAt1000By300)
{
    using R = juce::Rectangle<int>;
    // Expected rectangles are fixed pixel values for a 1000x300 panel.
    const auto l = QvTarvex_SeqPanel_AcidSeq::computeLayout(1000, 300);
    const std::pair<const char*, std::pair<R, R>> cases[] = {
        {"step box", {l.stepBox, {149, 5, 845, 290}}},
        {"knob box", {l.knobBox, {5, 5, 139, 290}}},
        {"lights", {l.lights, {219, 21, 765, 12}}},
        {"pitch", {l.pitch, {219, 41, 765, 84}}},
        {"octave", {l.octave, {219, 138, 765, 21}}},
        {"accent", {l.accent, {219, 170, 765, 22}}},
        {"slide", {l.slide, {219, 198, 765, 22}}},
        {"on/off", {l.onOff, {219, 226, 765, 22}}},
        {"lock", {l.lock, {219, 259, 765, 22}}},
        {"Pitch caption", {l.rowCaptions[0], {153, 76, 32, 15}}},
        {"All caption", {l.rowCaptions[QvTarvex_SeqPanel_AcidSeq::allRow], {153, 30, 32, 15}}},
        {"pitch pair", {l.pairs[0], {187, 75, 28, 16}}},
        {"all pair", {l.pairs[QvTarvex_SeqPanel_AcidSeq::allRow], {187, 30, 28, 16}}},
        {"<", {l.shiftLeft, {161, 262, 23, 16}}},
        {">", {l.shiftRight, {184, 262, 23, 16}}},
        {"Direction caption", {l.boxCaptions[0], {15, 18, 119, 21}}},
        {"direction bar", {l.directionBar, {15, 48, 119, 48}}},
        {"Start caption", {l.boxCaptions[1], {15, 109, 53, 21}}},
        {"Size caption", {l.boxCaptions[2], {81, 109, 53, 21}}},
        {"start", {l.start, {19, 139, 45, 21}}},
        {"size", {l.size, {85, 139, 45, 21}}},
        {"Velo caption", {l.boxCaptions[3], {15, 171, 53, 21}}},
        {"velo", {l.velo, {19, 201, 45, 21}}},
        {"Acc Level caption", {l.boxCaptions[5], {15, 233, 119, 21}}},
        {"acc level", {l.accLevel, {28, 264, 93, 18}}}};
    // Each failure names its case.
    for (const auto& [name, rects] : cases)
        EXPECT_EQ(rects.first, rects.second) << name;

    // Degenerate sizes give no negative rectangle.
    for (auto size : {juce::Point<int>{0, 0}, {3, 2}})
    {
        // 0x0 and 3x2 are smaller than the margins; every listed rectangle must still have a
        // non-negative width and height.
        const auto d = QvTarvex_SeqPanel_AcidSeq::computeLayout(size.x, size.y);
        for (auto r : {d.stepBox, d.pitch, d.lock, d.shiftLeft, d.directionBar, d.accLevel, d.pairs[0]})
            EXPECT_TRUE(r.getWidth() >= 0 && r.getHeight() >= 0) << r.toString();
    }
}

TEST_F(AcidPanelTest, StartAndSizeDimTheStepRowsByEveryPath)
{
    set("acid_start", 12.0f);
    set("acid_size", 7.0f);
    auto panel = makePanel();
    // The window covers size + 1 steps from the 0-based start and wraps. Start 12 gives step 13,
    // and 12 + 7 = 19 wraps to step 4, so steps 13..16 and 1..4 are full.
    EXPECT_EQ(fullSteps(*panel), (std::vector<int>{1, 2, 3, 4, 13, 14, 15, 16})); // at construction

    // Automation re-dims as a drag on the size box does.
    auto* size = param("acid_size");
    // setValueNotifyingHost takes a normalised value, hence convertTo0to1. Size 0 leaves only step
    // 13.
    size->setValueNotifyingHost(size->convertTo0to1(0.0f));
    pump();
    EXPECT_EQ(fullSteps(*panel), std::vector<int>{13});

    // A double-click on the size box returns it to 15: every step is in the window.
    auto* sizeBoxFound = box(*panel, "acid_size");
    ASSERT_NE(sizeBoxFound, nullptr);
    auto& sizeBox = *sizeBoxFound;
    // A click count of 2 makes the event a double-click, positioned at the box's origin.
    sizeBox.mouseDoubleClick(juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &sizeBox,
        &sizeBox, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 2, false));
    pump();
    // Size 15 covers 16 steps, so every step is full.
    EXPECT_EQ(valueOf("acid_size"), 15.0f);
    EXPECT_EQ(fullSteps(*panel).size(), 16u);
}

TEST_F(AcidPanelTest, CommandButtonsOnlyReportTheirIdsToTheListener)
{
    auto panel = makePanel();
    const auto l = panel->computeLayout(1000, 300);
    // Clearing the history means canUndo below reflects only the clicks that follow.
    processor.getUndoManager().clearUndoHistory();

    MouseDriver::click(*panel, l.shiftLeft.getCentre());
    MouseDriver::click(*panel, l.shiftRight.getCentre());
    const auto& all = l.pairs[QvTarvex_SeqPanel_AcidSeq::allRow];
    MouseDriver::click(*panel, {all.getX() + 3, all.getCentreY()});                   // "R" of all
    // pairs[1] is the octave row's pair; 3 pixels inside each end selects the pair's left or right
    // button.
    MouseDriver::click(*panel, {l.pairs[1].getRight() - 3, l.pairs[1].getCentreY()}); // "C" of oct
    EXPECT_EQ(log.ids, (juce::StringArray{"shiftStepValues_left", "shiftStepValues_right", "rnd_acid_all",
                                          "rst_acid_oct"}));
    // Pumps first so that any parameter change posted to the message loop would show up in the
    // undo history.
    pump();
    EXPECT_FALSE(processor.getUndoManager().canUndo()) << "a command button changed a parameter itself";
}

TEST_F(AcidPanelTest, ClicksOnLockAndOctaveCellsWriteTheirStep)
{
    auto panel = makePanel();
    const auto l = panel->computeLayout(1000, 300);
    // With the lock row 765 wide, cw = 765 / 16 = 47 in integer division.
    const int cw = l.lock.getWidth() / 16;

    // Step 5's lock toggles on and off again.
    const juce::Point<int> lock5{l.lock.getX() + 4 * cw + cw / 2, l.lock.getY() + 5};
    MouseDriver::click(*panel, lock5);
    EXPECT_EQ(valueOf("acid_lock_step5"), 1.0f);
    EXPECT_EQ(valueOf("acid_lock_step4") + valueOf("acid_lock_step6"), 0.0f);
    MouseDriver::click(*panel, lock5);
    EXPECT_EQ(valueOf("acid_lock_step5"), 0.0f);

    // The octave cell's left and right ends pick -2 and +2 (values 0 and 4).
    const int x9 = l.octave.getX() + 8 * cw;
    MouseDriver::click(*panel, {x9 + 1, l.octave.getCentreY()});
    EXPECT_EQ(valueOf("acid_oct_step9"), 0.0f);
    MouseDriver::click(*panel, {x9 + cw - 2, l.octave.getCentreY()});
    EXPECT_EQ(valueOf("acid_oct_step9"), 4.0f);
    // Step 8 was never clicked and keeps its starting value 2.
    EXPECT_EQ(valueOf("acid_oct_step8"), 2.0f);
}

TEST_F(AcidPanelTest, DraggingAcrossTheAccentRowPaintsItsSteps)
{
    auto panel = makePanel();
    const auto r = panel->computeLayout(1000, 300).accent;
    const int cw = r.getWidth() / 16;
    std::vector<juce::Point<int>> path;
    for (int step = 3; step <= 6; ++step)
        path.push_back({r.getX() + (step - 1) * cw + cw / 2, r.getCentreY()});
    MouseDriver::dragPath(*panel, path);
    // Only the cells passed are on; every other step stays 0.
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ(valueOf("acid_acc_step" + juce::String(s)), s >= 3 && s <= 6 ? 1.0f : 0.0f) << s;
}

TEST_F(AcidPanelTest, DraggingTheStartBoxMovesTheWindowOfEveryRow)
{
    set("acid_size", 3.0f);
    auto panel = makePanel();
    const auto start = panel->computeLayout(1000, 300).start.getCentre();
    MouseDriver::drag(*panel, start, start.translated(0, -60)); // up raises the value
    const int s = (int)valueOf("acid_start");
    // A start of 0 would mean the drag moved nothing, which would make the window check
    // meaningless.
    ASSERT_GT(s, 0);
    std::vector<int> window;
    // Mirrors the window rule: s = 14 gives steps 15, 16, 1 and 2.
    for (int i = 0; i <= 3; ++i)
        window.push_back((s + i) % 16 + 1);
    // Sorted because fullSteps lists steps in ascending order.
    std::sort(window.begin(), window.end());
    EXPECT_EQ(fullSteps(*panel), window);
}
