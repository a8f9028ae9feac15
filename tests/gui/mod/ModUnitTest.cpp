#include <gtest/gtest.h>
#include "ModTestKit.h"
#include "support/MouseDriver.h"

using ModTestKit::ModEditor;

namespace
{
/** Which of the unit's three generator panels show: "LFO", "STEP", "GRID" or "" for none. */
juce::String shownPanel(QvTarvex_ModPanel_Unit& unit)
{
    juce::StringArray shown;
    if (unit.getLfoPanel().isVisible())
        shown.add("LFO");
    if (unit.getStepSeqPanel().isVisible())
        shown.add("STEP");
    if (unit.getGridSeqPanel().isVisible())
        shown.add("GRID");
    return shown.joinIntoString("+");
}
} // namespace

TEST(ModUnit, OpensOnTheStoredTypeAndFollowsClicksAndAutomation)
{
    ModEditor editor(false);
    editor.session.setParameter("mod_typemenu1", 1.0f);
    editor.open();

    auto& unit0 = editor.unit(0);
    auto& unit1 = editor.unit(1);
    EXPECT_EQ(shownPanel(unit0), "STEP");
    EXPECT_TRUE(unit0.getTypeSelector().getButton(1).getToggleState());
    EXPECT_EQ(shownPanel(unit1), "LFO");
    EXPECT_EQ(unit0.getStepSeqPanel().getBounds(), QvTarvex_ModPanel_Unit::computeLayout(unit0).generator);

    // A click on "GRID" in unit 1 writes its type and shows its grid panel; unit 0 keeps its own.
    MouseDriver::clickOn(unit1, unit1.getTypeSelector().getButton(2));
    editor.session.pump();
    EXPECT_EQ(editor.session.getParameter("mod_typemenu2"), 2.0f);
    EXPECT_EQ(shownPanel(unit1), "GRID");
    EXPECT_EQ(shownPanel(unit0), "STEP");

    // A burst of automation within one turn of the message loop shows the last type only.
    editor.session.setParameter("mod_typemenu1", 0.0f);
    editor.session.setParameter("mod_typemenu1", 2.0f);
    editor.session.pump();
    EXPECT_EQ(shownPanel(unit0), "GRID");
    EXPECT_TRUE(unit0.getTypeSelector().getButton(2).getToggleState());

    // Undo brings the click back out: unit 1 shows its LFO again.
    editor.session.getState().copyState();
    editor.session.getProcessor().undo();
    editor.session.pump();
    EXPECT_EQ(editor.session.getParameter("mod_typemenu2"), 0.0f);
    EXPECT_EQ(shownPanel(unit1), "LFO");
}

TEST(ModUnit, HiddenPanelsStayAttached)
{
    ModEditor editor;
    auto& unit0 = editor.unit(0);
    ASSERT_EQ(shownPanel(unit0), "LFO");

    editor.session.setParameter("mod_stepseq1_step5", 0.75f);
    editor.session.setParameter("mod_gridseq1_step2", 1.0f);
    editor.session.pump();
    EXPECT_FLOAT_EQ((float)unit0.getStepSeqPanel().getStepRow().getBar(4).getValue(), 0.75f);
    EXPECT_TRUE(unit0.getGridSeqPanel().getCellRow().getCell(1).getToggleState());
}

TEST(ModLfoPanel, WaveButtonsDriveTheParameterAndTheDisplayFollowsWithinAPoll)
{
    ModEditor editor;
    auto& lfo = editor.unit(0).getLfoPanel();
    auto& waves = lfo.getWaveformButton();

    MouseDriver::clickOn(waves, waves.getButton(4)); // "Squ"
    EXPECT_EQ(editor.session.getParameter("mod_lfo1_wave"), 4.0f);
    editor.session.pump(QvTarvex_ModPanel_Lfo::wavePollMs + 100);
    EXPECT_EQ(lfo.getDisplay().getWaveformIndex(), 4);

    // Automation lights "Rnd" in unit 1 and its display turns random; unit 0 keeps its wave.
    auto& lfo2 = editor.unit(1).getLfoPanel();
    editor.session.setParameter("mod_lfo2_wave", 5.0f);
    editor.session.pump(QvTarvex_ModPanel_Lfo::wavePollMs + 100);
    EXPECT_TRUE(lfo2.getWaveformButton().getButton(5).getToggleState());
    EXPECT_EQ(lfo2.getDisplay().getWaveformIndex(), 5);
    EXPECT_EQ(lfo.getDisplay().getWaveformIndex(), 4);
}

TEST(ModLfoPanel, RateTextFollowsTheSyncSwitchByEveryPath)
{
    ModEditor editor(false);
    editor.session.setParameter("mod_lfo2_ratesync", 1.0f);
    editor.open();

    // Opened with sync stored on: note lengths from the start.
    auto& rate2 = editor.unit(1).getLfoPanel().getRateKnob();
    EXPECT_EQ(rate2.getTextFromValue(1.0), "1/32T");

    auto& lfo = editor.unit(0).getLfoPanel();
    auto& rate = lfo.getRateKnob();
    EXPECT_EQ(rate.getTextFromValue(0.3), "0.49 Hz");
    MouseDriver::clickOn(lfo, lfo.getSyncButton());
    EXPECT_EQ(editor.session.getParameter("mod_lfo1_ratesync"), 1.0f);
    EXPECT_EQ(rate.getTextFromValue(0.5), "1/4D");

    editor.session.setParameter("mod_lfo1_ratesync", 0.0f);
    editor.session.pump();
    EXPECT_EQ(rate.getTextFromValue(0.3), "0.49 Hz");
}
