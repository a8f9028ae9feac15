/*
 * Checks the Step16 sequencer panel: control IDs, bound parameters, tooltips and visibility, the
 * layout at the editor's base size, how start and size dim the step rows even while hidden, how
 * lights follow the running step, how action selectors write, undo and catch up, and which IDs
 * command buttons send. The fixture builds one panel over the processor's parameter state, with a
 * ClickLog and a juce::Value for the running step; tests drive it through automate, mouse events
 * and pump before reading its components. The final test plays an EditorSession whose master clock
 * source feeds the lights, and also checks the ReStart button.
 */
#include <gtest/gtest.h>
#include <set>
#include "gui/seq/step16/QvTarvex_SeqPanel_Step16.h"
#include "gui/seq/step16/Step16_StepLedUnit.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "support/ClickLog.h"

namespace
{
class Step16PanelTest : public ProcessorFixture<>
{
protected:
    Step16PanelTest()
    {
        panel.setBounds(0, 0, 1106, 281);
        panel.setVisible(true);
    }

    /** The 1-based steps at full alpha; fails when the four dimmed rows disagree. */
    std::vector<int> fullSteps()
    {
        // Only the pitch, octave, action and lock rows dim; the light row must stay at alpha 1 for
        // every step, whatever start and size are.
        std::vector<int> steps;
        for (int i = 0; i < 16; ++i)
        {
            const float alphas[] = {panel.pitchRow.getCell(i).getAlpha(), panel.octRow.getCell(i).getAlpha(),
                                    panel.actionRow.getCell(i).getAlpha(),
                                    panel.lockRow.getCell(i).getAlpha()};
            for (float a : alphas)
                EXPECT_EQ(a, alphas[0]) << "rows disagree at step " << i + 1;
            EXPECT_EQ(panel.lightRow.getCell(i).getAlpha(), 1.0f) << "lights are never dimmed";
            if (alphas[0] == 1.0f)
                steps.push_back(i + 1);
        }
        return steps;
    }

    /** Light colours of all 16 lights, as ARGB. */
    std::vector<juce::uint32> lights()
    {
        // Colours become ARGB numbers so whole vectors compare with EXPECT_EQ and mismatches print
        // as numbers.
        std::vector<juce::uint32> c;
        for (int i = 0; i < 16; ++i)
            c.push_back(panel.lightRow.getCell(i).getLedColour().getARGB());
        return c;
    }

    // Declared before panel, which takes runningStep and log by reference; members are built in
    // declaration order, and -1 starts with no running step.
    juce::Value runningStep{-1};
    ClickLog log;
    QvTarvex_SeqPanel_Step16 panel{*processor.getValueTreeState(), &log, runningStep};
};

struct Step16PanelExpected
{
    juce::String componentID, parameterID, tooltip;
    int count = 1; // controls carrying the ID
};
} // namespace

TEST_F(Step16PanelTest, InventoryNamesBindsAndExplainsEveryControl)
{
    // An empty parameter ID means no binding; an empty tooltip is not compared.
    std::vector<Step16PanelExpected> expected{
        {"shiftStepValues_left", "", "shifting step values left"},
        {"shiftStepValues_right", "", "shifting step values right"},
        {"step16_start", "step16_start", "start step ( 1 to 16 )"},
        {"step16_size", "step16_size", "step size ( 1 to 16 )"},
        {"step16_velo", "step16_velo", "velocity value of output midi note"},
        {"step16_gate", "step16_gate", "gate time,  actual gate length = global clock * gate"},
        {"step16_repeatprob", "step16_repeatprob",
         "triggered probability of repeated step, this param is for step behav x2, x3, x4"},
        {"step16_restart", "step16_restart", "force this sequencer to restart"},
        {"step16_resync", "step16_resync", "force this sequencer to sync to host's song position"}};
    // Each lane key adds a randomize and a clear button; rnd_step16_oct and rnd_step16_all are
    // among them, as the command test shows.
    for (auto key : QvTarvex_SeqPanel_Step16::laneKeys)
    {
        expected.push_back({"rnd_" + key, "", "randomize"});
        expected.push_back({"rst_" + key, "", "clear"});
    }
    for (int s = 1; s <= 16; ++s)
    {
        const juce::String n(s);
        expected.push_back({"step16_pitch_step" + n, "step16_pitch_step" + n, "base pitch of this step"});
        expected.push_back(
            {"step16_oct_step" + n, "step16_oct_step" + n, QvTarvex_SeqPanel_OctButtonx16::tooltip});
        // Lock toggles carry the tooltip that Step16_LockButtonx16 defines.
        expected.push_back({"step16_lock_step" + n, "step16_lock_step" + n, Step16_LockButtonx16::tooltip});
        // The eight action buttons carry one ID; their tooltips are checked below.
        expected.push_back({"step16_action_step" + n, "step16_action_step" + n, "", 8});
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
        // Stops at the first ID with the wrong number of controls and prints the whole inventory.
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

    // Button text selects the tooltip by index: "x1" takes index 0, "M" index 4, "R" index 7.
    const juce::StringArray texts{"x1", "x2", "x3", "x4", "M", "S", "<", "R"};
    const juce::StringArray tips{"step behavior : normal",
                                 "step behavior : repeat( x2 )",
                                 "step behavior : repeat( x3 )",
                                 "step behavior : repeat( x4 )",
                                 "step behavior : mute",
                                 "step behavior : skip",
                                 "step behavior : change running direction backward",
                                 "step behavior : return to start point"};
    for (auto& row : ControlInventory::withComponentID(rows, "step16_action_step9"))
        EXPECT_EQ(row.tooltip, tips[texts.indexOf(row.text)]) << row.describe();
}

TEST_F(Step16PanelTest, LayoutAtTheEditorsBaseSize)
{
    using R = juce::Rectangle<int>;
    // Rectangles are in panel coordinates at the 1106 x 281 size the fixture sets.
    const auto& l = panel.getLayout();
    const std::pair<const char*, std::pair<R, R>> cases[] = {
        {"rows frame", {l.rowsFrame, {165, 6, 934, 269}}},
        {"knob frame", {l.knobFrame, {6, 6, 153, 269}}},
        {"lights", {l.lights, {242, 18, 846, 5}}},
        {"pitch", {l.pitch, {242, 30, 846, 87}}},
        {"octave", {l.octave, {242, 127, 846, 14}}},
        {"action", {l.action, {242, 151, 846, 87}}},
        {"lock", {l.lock, {242, 247, 846, 16}}},
        {"Pitch", {l.rowCaptions[0], {169, 74, 40, 17}}},
        {"Oct", {l.rowCaptions[1], {169, 126, 40, 17}}},
        {"Behav", {l.rowCaptions[2], {169, 186, 40, 17}}},
        {"All", {l.rowCaptions[3], {169, 28, 40, 17}}},
        {"pitch pair", {l.pairs[0], {209, 72, 27, 20}}},
        {"oct pair", {l.pairs[1], {209, 124, 27, 20}}},
        {"action pair", {l.pairs[2], {209, 184, 27, 20}}},
        {"all pair", {l.pairs[3], {209, 26, 27, 20}}},
        {"<", {l.shiftLeft, {178, 233, 25, 18}}},
        {">", {l.shiftRight, {203, 233, 25, 18}}},
        {"Start", {l.boxCaptions[0], {17, 26, 58, 22}}},
        {"Size", {l.boxCaptions[1], {90, 26, 58, 22}}},
        {"Velo", {l.boxCaptions[2], {17, 88, 58, 22}}},
        {"Gate", {l.boxCaptions[3], {90, 88, 58, 22}}},
        {"Repeat Prob", {l.boxCaptions[4], {17, 150, 131, 22}}},
        {"start box", {l.boxes[0], {21, 56, 50, 22}}},
        {"size box", {l.boxes[1], {94, 56, 50, 22}}},
        {"velocity box", {l.boxes[2], {21, 118, 50, 22}}},
        {"gate box", {l.boxes[3], {94, 118, 50, 22}}},
        {"repeat box", {l.boxes[4], {37, 180, 90, 22}}},
        {"ReStart", {l.restart, {17, 219, 65, 27}}},
        {"ReSync", {l.resync, {82, 219, 65, 27}}},
    };
    for (auto& [name, rects] : cases)
        EXPECT_EQ(rects.first, rects.second) << name;

    // Inside the rows: a pitch unit, a selector and the lock toggles of a row 846 wide.
    auto& unit = panel.pitchRow.getCell(1);
    // Cell 1 starts at x 52, and lock cell 15 at 780 = 15 x 52, so these cells are 52 wide with no
    // gap.
    EXPECT_EQ(unit.getBounds(), R(52, 0, 52, 87));
    EXPECT_EQ(unit.getKnob().getBounds(), R(1, 1, 50, 85));
    EXPECT_EQ(unit.getNoteLabel().getBounds(), R(1, 62, 50, 18));
    auto& selector = panel.actionRow.getCell(0);
    // Two columns of four, each 24 x 21: buttons 0 to 3 at x 2, buttons 4 to 7 at x 26, stacked 21
    // px apart from y 2.
    const R buttons[] = {{2, 2, 24, 21},  {2, 23, 24, 21},  {2, 44, 24, 21},  {2, 65, 24, 21},
                         {26, 2, 24, 21}, {26, 23, 24, 21}, {26, 44, 24, 21}, {26, 65, 24, 21}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(selector.getButton(i).getBounds(), buttons[i]) << i;
    EXPECT_EQ(panel.lockRow.getCell(15).getBounds(), R(780, 0, 52, 14));

    // Saves an image of the panel; no assertion depends on it.
    ComponentRender::savePng(panel, ComponentRender::outputFile("step16-panel.png"));
}

TEST_F(Step16PanelTest, StartAndSizeDimTheStepRowsByEveryPath)
{
    struct Case
    {
        float start, size;
        std::vector<int> full;
    };
    // Start counts from 0 and size is one less than the step count, wrapping after 16: start 14,
    // size 3 give steps 15, 16, 1, 2; size 0 gives step 9 alone; start 0, size 15 give all 16.
    const Case cases[] = {{14, 3, {1, 2, 15, 16}},
                          {8, 0, {9}},
                          {0, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}};
    for (auto& c : cases)
    {
        automate("step16_start", c.start);
        automate("step16_size", c.size);
        pump();
        EXPECT_EQ(fullSteps(), c.full) << c.start << "/" << c.size;
    }

    // While hidden and disabled, as the host keeps it, the rows still follow.
    panel.setEnabled(false);
    panel.setVisible(false);
    processor.getUndoManager().beginNewTransaction();
    automate("step16_size", 1);
    pump();
    EXPECT_EQ(fullSteps(), (std::vector<int>{1, 2}));
}

TEST_F(Step16PanelTest, LightsFollowTheRunningStepOnlyWhileShown)
{
    // Cell index 7 is step 8, which runningStep 7 lights: the running step is a 0-based index.
    auto& light8 = panel.lightRow.getCell(7);
    // Before any running-step change every light shows the panel colour at the construction alpha,
    // which is neither on nor off.
    for (auto c : lights())
        EXPECT_EQ(
            c, QvTarvex_GuiCommon::seqPanelColor_.withAlpha(Step16_StepLedUnit::constructionAlpha).getARGB());
    const auto on = Step16_StepLedUnit::onColour().getARGB(), off = Step16_StepLedUnit::offColour().getARGB();

    runningStep = 7;
    pump();
    EXPECT_EQ(light8.getLedColour().getARGB(), on);
    runningStep = -1;
    pump();
    // -1 sets all 16 lights to the off colour, not back to the construction colour.
    EXPECT_EQ(lights(), std::vector<juce::uint32>(16, off));
    runningStep = 3;
    pump();
    auto expected = std::vector<juce::uint32>(16, off);
    expected[3] = on;
    EXPECT_EQ(lights(), expected);
    runningStep = 40; // past the end lights step 16
    pump();
    // One light at a time: step 4 goes off as step 16 comes on.
    expected[3] = off;
    expected[15] = on;
    EXPECT_EQ(lights(), expected);

    // While disabled the lights must keep the last pattern, step 16 on, rather than move to index
    // 5.
    panel.setEnabled(false);
    runningStep = 5;
    pump();
    EXPECT_EQ(lights(), expected);
}

TEST_F(Step16PanelTest, ActionSelectorsWriteTheirStepAndCatchUpWhenShownAgain)
{
    auto& selector = panel.actionRow.getCell(4);
    // With the history cleared, the click is the only change that undo can revert.
    processor.getUndoManager().clearUndoHistory();
    pump();
    MouseDriver::clickOn(panel, selector.getButton(4)); // "M" on step 5
    EXPECT_EQ(valueOf("step16_action_step5"), 4.0f);
    EXPECT_EQ(selector.getCurrentIndex(), 4);

    processor.getValueTreeState()->copyState(); // the tree catches up with the click, as its timer would
    // Undo must bring the parameter back to 0 and, after the pump, button 0 back on.
    processor.undo();
    pump();
    EXPECT_EQ(valueOf("step16_action_step5"), 0.0f);
    EXPECT_TRUE(selector.getButton(0).getToggleState());

    // A change made while disabled and hidden must show after re-showing, buttonStateResync and a
    // pump: button 6 on and index 6.
    panel.setEnabled(false);
    panel.setVisible(false);
    automate("step16_action_step5", 6);
    panel.setEnabled(true);
    panel.setVisible(true);
    panel.buttonStateResync();
    pump();
    EXPECT_TRUE(selector.getButton(6).getToggleState());
    EXPECT_EQ(selector.getCurrentIndex(), 6);
}

TEST_F(Step16PanelTest, CommandButtonsReachTheListenerByTheirIds)
{
    const auto& l = panel.getLayout();
    MouseDriver::click(panel, l.shiftLeft.getCentre());
    MouseDriver::click(panel, l.shiftRight.getCentre());
    // pairs[1] is the octave lane and pairs[3] is All; 2 px inside the left edge hits randomize
    // and 2 px inside the right edge hits clear.
    for (auto& r : {l.pairs[1], l.pairs[3]})
    {
        MouseDriver::click(panel, {r.getX() + 2, r.getCentreY()});
        MouseDriver::click(panel, {r.getRight() - 2, r.getCentreY()});
    }
    // The log keeps click order, so the IDs must follow the clicks above.
    EXPECT_EQ(log.ids, (juce::StringArray{"shiftStepValues_left", "shiftStepValues_right", "rnd_step16_oct",
                                          "rst_step16_oct", "rnd_step16_all", "rst_step16_all"}));
}

TEST(Step16PanelHost, LightsFollowTheEngineWhileTheHostPlays)
{
    EditorSession session;
    session.setParameter("seqtype", 3);
    auto& state = session.getState();
    ClickLog log;
    // The panel shares the session's state and reads the running step from the processor's master
    // clock source.
    QvTarvex_SeqPanel_Step16 panel{state, &log, session.getProcessor().getMasterClockSource()};
    panel.setBounds(0, 0, 1106, 281);

    session.play(240.0);
    std::set<int> lit;
    for (int i = 0; i < 40; ++i)
    {
        session.runFor(50);
        // A step counts as lit in the on colour; forty samples, one after each runFor(50), must
        // find four or more distinct steps.
        for (int s = 0; s < 16; ++s)
            if (panel.lightRow.getCell(s).getLedColour() == Step16_StepLedUnit::onColour())
                lit.insert(s);
    }
    EXPECT_GE(lit.size(), 4u) << "the light moved over the steps the engine played";

    // ReStart lights while the core acts on it, then goes dark with its parameter.
    auto restart = ControlInventory::withComponentID(ControlInventory::collect(panel), "step16_restart");
    ASSERT_EQ(restart.size(), 1u);
    auto& button = *dynamic_cast<const juce::Button*>(restart[0].component);
    MouseDriver::click(panel, restart[0].boundsInRoot.getCentre());
    session.runFor(100);
    // After runFor(100) the parameter must read 0 again and the toggle must be off with it.
    EXPECT_EQ(session.getParameter("step16_restart"), 0.0f);
    EXPECT_FALSE(button.getToggleState());
    session.stop();
    // After stop and runFor(200), every light must show the off colour.
    session.runFor(200);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(panel.lightRow.getCell(s).getLedColour(), Step16_StepLedUnit::offColour()) << s;
}
