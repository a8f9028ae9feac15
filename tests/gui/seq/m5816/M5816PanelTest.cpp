/*
 * Checks the m5816 sixteen-step sequencer panel: each control's ID, bound parameter, tooltip and
 * visibility, the layout at the editor's base size, how start and size dim the steps, how radio
 * rows write and catch up, and which IDs command buttons send. The fixture builds one panel over
 * the processor's parameter state, with a ClickLog collecting command IDs and a juce::Value for
 * the running step; tests change parameters with automate, pump, then read the panel. The last
 * test plays an EditorSession feeding the panel the master clock source, and checks that the
 * lights move and then go out after stop.
 */
#include <gtest/gtest.h>
#include <set>
#include "gui/seq/m5816/QvM5816_StepLedUnit.h"
#include "gui/seq/m5816/QvTarvex_SeqPanel_M5816Seq.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "support/ClickLog.h"

namespace
{
class M5816PanelTest : public ProcessorFixture<>
{
protected:
    M5816PanelTest()
    {
        panel.setBounds(0, 0, 1106, 281);
        panel.setVisible(true);
    }

    /** The 1-based steps at full alpha; fails when the eight rows disagree. */
    std::vector<int> fullSteps()
    {
        // A step is in range when its cells are at full alpha; all eight rows must agree per step,
        // so a row that misses a start or size change fails here.
        std::vector<int> steps;
        for (int i = 0; i < 16; ++i)
        {
            const float alphas[] = {
                panel.knobRow.getCell(i).getAlpha(),       panel.octRow.getCell(i).getAlpha(),
                panel.veloRow.getCell(i).getAlpha(),       panel.countRow.getCell(i).getAlpha(),
                panel.gateActionRow.getCell(i).getAlpha(), panel.slideRow.getCell(i).getAlpha(),
                panel.skipRow.getCell(i).getAlpha(),       panel.lightRow.getCell(i).getAlpha()};
            for (float a : alphas)
                EXPECT_EQ(a, alphas[0]) << "rows disagree at step " << i + 1;
            if (alphas[0] == 1.0f)
                steps.push_back(i + 1);
        }
        return steps;
    }

    // Declared before panel, which takes runningStep and log by reference; members are built in
    // declaration order.
    juce::Value runningStep{-1};
    ClickLog log;
    QvTarvex_SeqPanel_M5816Seq panel{*processor.getValueTreeState(), &log, runningStep};
};

struct M5816PanelExpected
{
    juce::String componentID, parameterID, tooltip;
    // Radio groups put one ID on several buttons, such as the five direction buttons.
    int count = 1; // controls carrying the ID
};
} // namespace

TEST_F(M5816PanelTest, InventoryNamesBindsAndExplainsEveryControl)
{
    // An empty parameter ID means the control binds none; an empty tooltip is not compared.
    std::vector<M5816PanelExpected> expected{
        {"shiftStepValues_left", "", "shifting step values left"},
        {"shiftStepValues_right", "", "shifting step values right"},
        {"m5816_start", "m5816_start", "start step ( 1 to 16 )"},
        {"m5816_size", "m5816_size", "step size ( 1 to 16 )"},
        {"m5816_gate", "m5816_gate", "gate time,  actual gate length = global clock * gate"},
        {"m5816_restart", "m5816_restart", "force this sequencer to restart"},
        {"m5816_resync", "m5816_resync", "force this sequencer to sync to host's song position"},
        {"m5816_direction", "m5816_direction", "", 5},
        {"m5816_repeatdiv", "m5816_repeatdiv", QvM5816_RepeatDivButton::tooltip, 4}};
    // Each lane key adds a randomize and a clear button, giving IDs such as rnd_m5816_count used
    // in the command test.
    for (auto key : QvTarvex_SeqPanel_M5816Seq::laneKeys)
    {
        expected.push_back({"rnd_" + key, "", "randomize"});
        expected.push_back({"rst_" + key, "", "clear"});
    }
    for (int s = 1; s <= 16; ++s)
    {
        const juce::String n(s);
        expected.push_back({"m5816_pitch_step" + n, "m5816_pitch_step" + n, "base pitch of this step"});
        expected.push_back({"m5816_lock_step" + n, "m5816_lock_step" + n, ""});
        expected.push_back(
            {"m5816_oct_step" + n, "m5816_oct_step" + n, QvTarvex_SeqPanel_OctButtonx16::tooltip});
        expected.push_back({"m5816_velo_step" + n, "m5816_velo_step" + n, ""});
        expected.push_back({"m5816_stepcount_step" + n, "m5816_stepcount_step" + n, ""});
        // The four gate action buttons of a step share that step's ID.
        expected.push_back({"m5816_gateaction_step" + n, "m5816_gateaction_step" + n, "", 4});
        expected.push_back({"m5816_slide_step" + n, "m5816_slide_step" + n, ""});
        expected.push_back({"m5816_skip_step" + n, "m5816_skip_step" + n, ""});
    }

    const auto rows = ControlInventory::collect(panel);
    // Since each listed ID must match its exact count below, equality of withId and total leaves
    // no room for unlisted IDs.
    int withId = 0;
    for (auto& row : rows)
        withId += row.componentID.isNotEmpty() ? 1 : 0;
    int total = 0;
    for (auto& e : expected)
    {
        const auto found = ControlInventory::withComponentID(rows, e.componentID);
        total += e.count;
        // Stops the test at the first ID with the wrong number of controls and prints the whole
        // inventory.
        ASSERT_EQ((int)found.size(), e.count) << e.componentID << "\n" << ControlInventory::describe(rows);
        for (auto& row : found)
        {
            EXPECT_EQ(row.parameterID, e.parameterID) << row.describe();
            if (e.tooltip.isNotEmpty())
            {
                EXPECT_EQ(row.tooltip, e.tooltip) << row.describe();
            }
            EXPECT_TRUE(row.visible) << row.describe();
        }
    }
    EXPECT_EQ(withId, total) << "controls with unexpected IDs:\n" << ControlInventory::describe(rows);

    // Each direction button finds its tooltip through its text: ">" takes tooltips[0] and "?"
    // takes tooltips[4].
    for (auto& row : ControlInventory::withComponentID(rows, "m5816_direction"))
    {
        const juce::StringArray texts{">", "<", "><1", "><2", "?"};
        EXPECT_EQ(row.tooltip, QvM5816_SeqDirButton::tooltips[texts.indexOf(row.text)]);
    }
    // A count of 0 shows as "x1"; the radio test shows 7 as "x8".
    EXPECT_EQ(panel.countRow.getCell(0).getText(), "x1");
}

TEST_F(M5816PanelTest, LayoutFollowsTheRulesAtTheEditorsBaseSize)
{
    // The rules place the rows below the light row up to 4 px higher than rounding the fractions would.
    using R = juce::Rectangle<int>;
    // Rectangles are in panel coordinates at the 1106 x 281 size the fixture sets.
    const auto& l = panel.getLayout();
    const std::pair<const char*, std::pair<R, R>> cases[] = {
        {"right frame", {l.rightFrame, {165, 6, 934, 269}}},
        {"left frame", {l.leftFrame, {6, 6, 153, 269}}},
        {"lights", {l.lights, {242, 20, 846, 12}}},
        {"knobs", {l.knobs, {242, 37, 846, 56}}},
        {"octave", {l.octave, {242, 105, 846, 12}}},
        {"velo", {l.velo, {242, 125, 846, 15}}},
        {"count", {l.count, {242, 148, 846, 16}}},
        {"gate action", {l.gateAction, {242, 172, 846, 39}}},
        {"slide", {l.slide, {242, 219, 846, 15}}},
        {"skip", {l.skip, {242, 240, 846, 15}}},
        {"Pitch", {l.laneCaptions[0], {169, 67, 40, 15}}},
        {"Skip", {l.laneCaptions[6], {169, 240, 40, 15}}},
        {"All", {l.laneCaptions[7], {169, 38, 40, 15}}},
        {"all pair", {l.pairs[7], {209, 38, 27, 15}}},
        {"<", {l.shiftLeft, {178, 17, 25, 11}}},
        {">", {l.shiftRight, {203, 17, 25, 11}}},
        {"Direction", {l.sectionCaptions[0], {17, 17, 131, 19}}},
        {"direction bar", {l.direction, {17, 44, 131, 45}}},
        {"Start", {l.sectionCaptions[1], {17, 101, 58, 19}}},
        {"Size", {l.sectionCaptions[2], {90, 101, 58, 19}}},
        {"start box", {l.start, {21, 128, 50, 19}}},
        {"size box", {l.size, {94, 128, 50, 19}}},
        {"Gate", {l.sectionCaptions[3], {17, 157, 58, 19}}},
        {"gate box", {l.gate, {21, 184, 50, 19}}},
        {"ReStart", {l.restart, {90, 160, 58, 21}}},
        {"ReSync", {l.resync, {90, 181, 58, 21}}},
        {"Repeat Division", {l.sectionCaptions[4], {17, 213, 131, 19}}},
        {"repeat divider", {l.repeatDiv, {21, 241, 123, 19}}},
    };
    for (auto& [name, rects] : cases)
        EXPECT_EQ(rects.first, rects.second) << name;

    // Inside the rows and bars.
    auto& unit = panel.knobRow.getCell(0);
    EXPECT_EQ(unit.getKnob().getBounds(), R(1, 1, 50, 43));
    EXPECT_EQ(unit.getNoteLabel().getBounds(), R(1, 46, 24, 10));
    EXPECT_EQ(unit.getLockButton().getBounds(), R(26, 46, 25, 10));
    EXPECT_EQ(panel.veloRow.getCell(1).getBounds(), R(55, 0, 46, 15));
    EXPECT_EQ(panel.countRow.getCell(1).getBounds(), R(55, 0, 46, 16));
    auto& selector = panel.gateActionRow.getCell(0);
    EXPECT_EQ(selector.getButton(0).getBounds(), R(3, 0, 23, 19));
    EXPECT_EQ(selector.getButton(3).getBounds(), R(26, 19, 23, 19));
    EXPECT_EQ(panel.directionBar.getButton(4).getBounds(), R(90, 0, 40, 44));
    EXPECT_EQ(panel.repeatDivBar.getButton(0).getBounds(), R(1, 0, 30, 19));
    // The reference cast throws std::bad_cast unless the light cell is a QvM5816_StepLedUnit, the
    // type whose LED and number rectangles are read.
    auto& led = dynamic_cast<QvM5816_StepLedUnit&>(panel.lightRow.getCell(0));
    EXPECT_EQ(led.getLedRect(), R(6, 1, 18, 10));
    EXPECT_EQ(led.getNumberRect(), R(25, 1, 20, 10));

    // The repeat divider never ends below 94 % of the height, whatever the shape.
    for (auto [w, h] : {std::pair{1106, 281}, {400, 300}, {1106, 120}, {2212, 562}})
    {
        // At 1106 x 281 the limit is roundToInt(264.14) = 264 and the divider ends at 241 + 19 =
        // 260; at 1106 x 120 the limit is 113.
        panel.setSize(w, h);
        EXPECT_LE(panel.getLayout().repeatDiv.getBottom(), juce::roundToInt(0.94 * h)) << w << "x" << h;
    }
    // Back at base size, the saved image shows the layout checked above.
    panel.setSize(1106, 281);
    ComponentRender::savePng(panel, ComponentRender::outputFile("m5816-panel.png"));
}

TEST_F(M5816PanelTest, StartAndSizeDimEveryStepRowByEveryPath)
{
    struct Case
    {
        float start, size;
        std::vector<int> full;
    };
    // Start counts from 0 and size is one less than the step count, wrapping after 16: start 12,
    // size 7 give the eight steps 13 to 16 and 1 to 4; size 0 gives step 9 alone; size 15 gives
    // all 16.
    const Case cases[] = {{12, 7, {1, 2, 3, 4, 13, 14, 15, 16}},
                          {8, 0, {9}},
                          {5, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}};
    for (auto& c : cases)
    {
        automate("m5816_start", c.start);
        automate("m5816_size", c.size);
        // Both parameters change before the single pump, so the check sees the dimming after both.
        pump();
        EXPECT_EQ(fullSteps(), c.full) << c.start << "/" << c.size;
    }
}

TEST_F(M5816PanelTest, RadioRowsWriteTheirParameterAndCatchUpWhenShownAgain)
{
    // Button index 3 writes 3, so a button's index is the value it writes.
    MouseDriver::clickOn(panel, panel.gateActionRow.getCell(0).getButton(3)); // "4" on step 1
    EXPECT_EQ(valueOf("m5816_gateaction_step1"), 3.0f);
    // Cell 1 keeps button 0 on: a click in one step's selector leaves other steps alone.
    EXPECT_TRUE(panel.gateActionRow.getCell(1).getButton(0).getToggleState()) << "steps are separate";

    // Fractional values pick the index rounded down: 0.99 gives 0 and 2.6 gives 2.
    automate("m5816_repeatdiv", 0.99f);
    pump();
    EXPECT_EQ(panel.repeatDivBar.getCurrentIndex(), 0);
    automate("m5816_repeatdiv", 2.6f);
    pump();
    EXPECT_EQ(panel.repeatDivBar.getCurrentIndex(), 2);

    // The count text is the value plus one: 7 shows "x8".
    automate("m5816_stepcount_step5", 7);
    pump();
    EXPECT_EQ(panel.countRow.getCell(4).getText(), "x8");

    // Changes made while disabled and hidden are checked only after showing again and
    // buttonStateResync: direction button 4 must be on, button 0 off, and step 2's button 2 on.
    panel.setEnabled(false);
    panel.setVisible(false);
    automate("m5816_direction", 4);
    automate("m5816_gateaction_step2", 2);
    panel.setEnabled(true);
    panel.setVisible(true);
    panel.buttonStateResync();
    pump();
    EXPECT_TRUE(panel.directionBar.getButton(4).getToggleState());
    EXPECT_FALSE(panel.directionBar.getButton(0).getToggleState());
    EXPECT_TRUE(panel.gateActionRow.getCell(1).getButton(2).getToggleState());
}

TEST_F(M5816PanelTest, CommandButtonsReachTheListenerByTheirIds)
{
    const auto& l = panel.getLayout();
    MouseDriver::click(panel, l.shiftLeft.getCentre());
    MouseDriver::click(panel, l.shiftRight.getCentre());
    // pairs[3] is the count lane and pairs[7] is All; 2 px inside the left edge hits randomize and
    // 2 px inside the right edge hits clear.
    for (auto& r : {l.pairs[3], l.pairs[7]})
    {
        MouseDriver::click(panel, {r.getX() + 2, r.getCentreY()});
        MouseDriver::click(panel, {r.getRight() - 2, r.getCentreY()});
    }
    // The log keeps click order, so the six IDs must follow the order of the clicks above.
    EXPECT_EQ(log.ids, (juce::StringArray{"shiftStepValues_left", "shiftStepValues_right", "rnd_m5816_count",
                                          "rst_m5816_count", "rnd_m5816_all", "rst_m5816_all"}));
}

TEST(M5816PanelHost, LightsFollowTheEngineWhileTheHostPlays)
{
    EditorSession session;
    session.setParameter("seqtype", 2);
    ClickLog log;
    // The panel shares the session's state and reads the running step from the processor's master
    // clock source.
    QvTarvex_SeqPanel_M5816Seq panel{session.getState(), &log, session.getProcessor().getMasterClockSource()};
    panel.setBounds(0, 0, 1106, 281);

    session.play(240.0);
    // A step counts as lit when its LED shows seqPanelColor_; forty samples, one after each
    // runFor(50), must find four or more distinct steps.
    std::set<int> lit;
    for (int i = 0; i < 40; ++i)
    {
        session.runFor(50);
        for (int s = 0; s < 16; ++s)
            if (panel.lightRow.getCell(s).getLedColour() == QvTarvex_GuiCommon::seqPanelColor_)
                lit.insert(s);
    }
    EXPECT_GE(lit.size(), 4u) << "the light moved over the steps the engine played";
    // After stop and runFor(200), no step may keep the lit colour.
    session.stop();
    session.runFor(200);
    for (int s = 0; s < 16; ++s)
        EXPECT_NE(panel.lightRow.getCell(s).getLedColour(), QvTarvex_GuiCommon::seqPanelColor_) << s;
}
