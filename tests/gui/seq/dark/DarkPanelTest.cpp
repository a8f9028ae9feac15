/*
 * Tests the Dark sequencer panel in isolation against a processor fixture, and then once inside a
 * running editor session. The panel reads the running step and the knob range from two juce::Value
 * objects it is given. Command buttons report to a click listener, and bound controls write
 * through the value-tree state. The checks cover the control inventory and tooltips, the layout at
 * base size, the note names shaped by knob range and root source, the step lights, a catch-up
 * after being hidden, and the command ids.
 */
#include <gtest/gtest.h>
#include <set>
#include "gui/seq/dark/QvTarvex_SeqPanel_DarkSeq.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "support/ClickLog.h"

namespace
{
class DarkPanelTest : public ProcessorFixture<>
{
protected:
    DarkPanelTest()
    {
        // The editor's base size for this panel; the layout test checks rectangles at exactly this
        // size.
        panel.setBounds(0, 0, 1106, 281);
        panel.setVisible(true);
    }

    /** The 1-based steps whose light is on. */
    std::vector<int> lit()
    {
        std::vector<int> steps;
        for (int i = 0; i < 16; ++i)
            if (panel.getUnit(i).getLed().findColour(juce::Label::textColourId) ==
                QvDarkSeq_StepUnit::ledOnColour())
                steps.push_back(i + 1);
        return steps;
    }

    // Declared before panel so they are constructed before it and outlive it, because the panel is
    // built on these Values and the log.
    juce::Value runningStep{-1}, knobRange{juce::var(0)};
    ClickLog log;
    QvTarvex_SeqPanel_DarkSeq panel{*processor.getValueTreeState(), &log, runningStep, knobRange};
};

struct DarkPanelExpected
{
    juce::String componentID, parameterID, tooltip;
    // How many controls share this componentID, 3 for a three-button bar and 5 for the knob-range
    // bar.
    int count = 1; // controls carrying the ID
};
} // namespace

TEST_F(DarkPanelTest, InventoryNamesBindsAndExplainsEveryControl)
{
    std::vector<DarkPanelExpected> expected{
        {"shiftStepValues_left", "", "shifting step values left"},
        {"shiftStepValues_right", "", "shifting step values right"},
        {"dark_velo", "dark_velo", "velocity value"},
        {"dark_gate", "dark_gate", "gate time"},
        {"dark_restart", "dark_restart", "force this sequencer to restart"},
        {"dark_resync", "dark_resync", "force this sequencer to sync to host's song position"},
        {"dark_direction1", "dark_direction1", "", 3},
        {"dark_direction2", "dark_direction2", "", 3},
        {"dark_transp1", "dark_transp1", "transpose step 1-8", 3},
        {"dark_transp2", "dark_transp2", "transpose step 9-16", 3},
        {"dark_knobrange", "dark_knobrange", QvDarkSeq_KnobRangeButton::tooltip, 5}};
    for (auto key : QvTarvex_SeqPanel_DarkSeq::laneKeys)
    {
        expected.push_back({"rnd_" + key, "", "randomize"});
        expected.push_back({"rst_" + key, "", "clear"});
    }
    for (int s = 1; s <= 16; ++s)
    {
        const juce::String n(s);
        expected.push_back({"dark_pitch_step" + n, "dark_pitch_step" + n, "pitch value of this step"});
        expected.push_back({"dark_button1_step" + n, "dark_button1_step" + n, "", 3});
        expected.push_back({"dark_button2_step" + n, "dark_button2_step" + n, "", 3});
    }

    const auto rows = ControlInventory::collect(panel);
    int withId = 0;
    // Counts every control with an ID, so the final check below finds any ID'd control missing
    // from the expectations.
    for (auto& row : rows)
        withId += row.componentID.isNotEmpty() ? 1 : 0;
    int total = 0;
    for (auto& e : expected)
    {
        const auto found = ControlInventory::withComponentID(rows, e.componentID);
        total += e.count;
        // Assert rather than expect, so a wrong count stops the test before the loop reads rows
        // that are not there.
        ASSERT_EQ((int)found.size(), e.count) << e.componentID << "\n" << ControlInventory::describe(rows);
        for (auto& row : found)
        {
            EXPECT_EQ(row.parameterID, e.parameterID) << row.describe();
            // An empty expected tooltip skips the check here; those buttons are checked one by one
            // by their text below.
            if (e.tooltip.isNotEmpty())
            {
                EXPECT_EQ(row.tooltip, e.tooltip) << row.describe();
            }
            EXPECT_TRUE(row.visible) << row.describe();
        }
    }
    EXPECT_EQ(withId, total) << "controls with unexpected IDs:\n" << ControlInventory::describe(rows);

    // The per-button tooltips of the direction bars and the step columns.
    const std::map<juce::String, juce::String> tips{
        {">", QvDarkSeq_SeqDirButton::tooltips[0]},
        {"<", QvDarkSeq_SeqDirButton::tooltips[1]},
        {"?", QvDarkSeq_SeqDirButton::tooltips[2]},
        {"On", "this step will be triggered normally"},
        {"Off", "this step will not be triggered"},
        {"Skip", "this step will be skipped"},
        {"Cont", "sequencer will continue running normally"},
        {"Jump",
         "active 'jump' button is 1 = return to start,  more than 2 = running between both ends of 'jump'"},
        {"Stop", "sequencer will stop running here"}};
    // Tooltips are looked up by button text, so each of the three buttons in a bar or step column
    // must carry its own.
    for (auto id : {"dark_direction2", "dark_button1_step16", "dark_button2_step16"})
        for (auto& row : ControlInventory::withComponentID(rows, id))
            EXPECT_EQ(row.tooltip, tips.at(row.text)) << row.describe();

    // Both transpose bars start at "0" (default 1), every step at "On" and "Cont".
    EXPECT_EQ(panel.transpBar[0].getCurrentIndex(), 1);
    EXPECT_EQ(panel.transpBar[1].getCurrentIndex(), 1);
    EXPECT_EQ(panel.getUnit(7).getRow(0).getCurrentIndex(), 0);
    // Unit 8 (index 7) shows its 1-based step number.
    EXPECT_EQ(panel.getUnit(7).getStepNumberLabel().getText(), "8");
}

TEST_F(DarkPanelTest, LayoutAtTheEditorsBaseSize)
{
    using R = juce::Rectangle<int>;
    const auto& l = panel.getLayout();
    const std::pair<const char*, std::pair<R, R>> cases[] = {
        {"left column", {l.leftColumn, {6, 6, 268, 270}}},
        {"steps 1-8", {l.steps1, {279, 6, 821, 132}}},
        {"steps 9-16", {l.steps2, {279, 143, 821, 132}}},
        {"unit 1", {l.units[0], {384, 16, 80, 111}}},
        {"unit 16", {l.units[15], {1004, 154, 80, 111}}},
        {"knob-range bar", {l.knobRange, {19, 241, 175, 21}}},
        {"All", {l.laneCaptions[6], {285, 106, 55, 17}}},
        {"<", {l.shiftLeft, {302, 244, 27, 15}}},
    };
    for (auto& [name, rects] : cases)
        EXPECT_EQ(rects.first, rects.second) << name;

    // Inside a step unit of 80 by 111.
    auto& unit = panel.getUnit(0);
    EXPECT_EQ(unit.getLed().getBounds(), R(1, 1, 19, 19));
    EXPECT_EQ(unit.getStepNumberLabel().getBounds(), R(1, 38, 27, 17));
    EXPECT_EQ(unit.getKnob().getBounds(), R(26, 0, 54, 43));
    EXPECT_EQ(unit.getNoteLabel().getBounds(), R(32, 45, 41, 10));
    EXPECT_EQ(unit.getRow(0).getBounds(), R(1, 62, 39, 49));
    EXPECT_EQ(unit.getRow(1).getBounds(), R(40, 62, 39, 49));
    // Three stacked buttons, the middle one centred.
    EXPECT_EQ(unit.getRow(0).getButton(1).getBounds(), R(0, 16, 39, 16));
    // Bars: 0.32 and 0.199 of the width, the middle button centred.
    EXPECT_EQ(panel.directionBar[0].getButton(1).getBounds().getCentreX(), l.direction[0].getWidth() / 2);
    // 0.199 of the 175-pixel bar is 34.825, truncated to 34.
    EXPECT_EQ(panel.knobRangeBar.getButton(2).getWidth(), (int)(0.199f * (float)l.knobRange.getWidth()));

    ComponentRender::savePng(panel, ComponentRender::outputFile("dark-panel.png"));
}

TEST_F(DarkPanelTest, KnobRangeSpreadsThePitchKnobOverOneToFiveOctaves)
{
    struct Case
    {
        float knob;
        int range, source;
        juce::String note;
    };
    // (12 r + 11) k / 59 semitones, plus the root.
    const Case cases[] = {{59, 0, -1, "B"}, {60, 0, -1, "B"}, {60, 4, -1, "C"}, {30, 0, -1, "F"},
                          {30, 1, -1, "B"}, {0, 0, 7, "G"},   {5, 2, 2, "E"}};
    auto& unit = panel.getUnit(2);
    // Traced with the formula: knob 30 at range 1 gives 23 x 30 / 59 = 11.69, truncated to 11,
    // which is B; knob 5 at range 2 gives 35 x 5 / 59 = 2, plus a root of 2 gives E; a source of
    // -1 adds no root.
    for (auto& c : cases)
    {
        automate("dark_pitch_step3", c.knob);
        knobRange = c.range;
        unit.setCurRootTranspState(c.source);
        pump();
        EXPECT_EQ(unit.getNoteLabel().getText(), c.note) << c.knob << " " << c.range << " " << c.source;
    }

    // One shared range Value: every unit renames.
    panel.setCurRootTranspState(-1);
    for (int i = 0; i < 16; ++i)
        automate("dark_pitch_step" + juce::String(i + 1), 30);
    knobRange = 0;
    pump();
    // Knob 30 at range 1 gives 11 semitones, B, on every unit, since all units share the range
    // Value.
    knobRange = 1;
    pump();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(panel.getUnit(i).getNoteLabel().getText(), "B") << i;
}

TEST_F(DarkPanelTest, LightsFollowTheRunningStepOnlyWhileShown)
{
    auto& light1 = panel.getUnit(0).getLed();
    // Light 1 is switched on by hand to match the remembered step, so the next update must turn it
    // off.
    light1.setColour(juce::Label::textColourId, QvDarkSeq_StepUnit::ledOnColour());
    runningStep = 4; // the remembered step starts at step 1
    pump();
    EXPECT_EQ(lit(), std::vector<int>{5});
    // A step past 15 lights step 16.
    runningStep = 40;
    pump();
    EXPECT_EQ(lit(), std::vector<int>{16});
    runningStep = -1;
    pump();
    EXPECT_TRUE(lit().empty());
    runningStep = 2;
    pump();
    EXPECT_EQ(lit(), std::vector<int>{3});

    panel.setEnabled(false);
    runningStep = 9;
    pump();
    // While disabled the panel keeps showing step 3.
    EXPECT_EQ(lit(), std::vector<int>{3});
}

TEST_F(DarkPanelTest, BarsWriteTheirParameterAndCatchUpWhenShownAgain)
{
    auto& row2 = panel.getUnit(3).getRow(1);
    MouseDriver::clickOn(panel, row2.getButton(2)); // "Stop" on step 4
    // The Stop button writes index 2.
    EXPECT_EQ(valueOf("dark_button2_step4"), 2.0f);
    EXPECT_EQ(valueOf("dark_button1_step4"), 0.0f) << "the two columns are separate";

    panel.setEnabled(false);
    panel.setVisible(false);
    // These automations arrive while the panel is hidden and disabled; they are expected to show
    // only after buttonStateResync.
    automate("dark_knobrange", 4);
    automate("dark_direction2", 2);
    automate("dark_button1_step9", 1);
    panel.setEnabled(true);
    panel.setVisible(true);
    panel.buttonStateResync();
    pump();
    // After the resync, the knob-range bar, the second direction bar and step 9's first column all
    // show the automated values.
    EXPECT_TRUE(panel.knobRangeBar.getButton(4).getToggleState());
    EXPECT_TRUE(panel.directionBar[1].getButton(2).getToggleState());
    EXPECT_TRUE(panel.getUnit(8).getRow(0).getButton(1).getToggleState());
}

TEST_F(DarkPanelTest, CommandButtonsReachTheListenerByTheirIds)
{
    const auto& l = panel.getLayout();
    MouseDriver::click(panel, l.shiftLeft.getCentre());
    MouseDriver::click(panel, l.shiftRight.getCentre());
    for (auto& r : {l.pairs[4], l.pairs[6]})
    {
        // Clicks 2 pixels inside each end of a randomize/clear pair hit its randomize and then its
        // clear button.
        MouseDriver::click(panel, {r.getX() + 2, r.getCentreY()});
        MouseDriver::click(panel, {r.getRight() - 2, r.getCentreY()});
    }
    EXPECT_EQ(log.ids,
              (juce::StringArray{"shiftStepValues_left", "shiftStepValues_right", "rnd_dark_button1_2",
                                 "rst_dark_button1_2", "rnd_dark_all", "rst_dark_all"}));
}

TEST(DarkPanelHost, LightsFollowTheEngineAndTheKnobRangeFollowsItsParameter)
{
    EditorSession session;
    // Selects the Dark engine (seqtype 1) so that the engine drives the master clock source.
    session.setParameter("seqtype", 1);
    ClickLog log;
    auto& processor = session.getProcessor();
    // Uses the processor's own step source and knob-range Value, so both follow the engine and the
    // parameter.
    QvTarvex_SeqPanel_DarkSeq panel{session.getState(), &log, processor.getMasterClockSource(),
                                    processor.darkKnobRange};
    panel.setBounds(0, 0, 1106, 281);

    session.setParameter("dark_pitch_step1", 30);
    session.setParameter("dark_knobrange", 1);
    session.pump(100);
    EXPECT_EQ(panel.getUnit(0).getNoteLabel().getText(), "B") << "2 octaves: 23 x 30 / 59 = 11 semitones";

    session.play(240.0);
    std::set<int> lit;
    // Samples the lights every 50 ms for 40 rounds and keeps every step seen lit; at least four
    // different steps must appear.
    for (int i = 0; i < 40; ++i)
    {
        session.runFor(50);
        for (int s = 0; s < 16; ++s)
            if (panel.getUnit(s).getLed().findColour(juce::Label::textColourId) ==
                QvDarkSeq_StepUnit::ledOnColour())
                lit.insert(s);
    }
    EXPECT_GE(lit.size(), 4u) << "the light moved over the steps the engine played";
}
