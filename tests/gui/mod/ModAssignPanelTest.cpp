/*
 * Tests one modulation-matrix slot row. The tests cover which of the row's five menus are visible
 * for each combination of engine switch, target and engine target, and what a click on the engine
 * toggle writes. They also check that a stored switch keeps a stored target without adding an undo
 * action, how the CC menu maps items to values, and the item list of each menu. Parameters are set
 * through the session and pumped before the row is read, and shownMenus names the visible menus in
 * a fixed order.
 */
#include <gtest/gtest.h>
#include "ModTestKit.h"
#include "support/MouseDriver.h"

using ModTestKit::ModEditor;

namespace
{
/** The slot row's visible menus: "target", "seq", "midi", "cc", "engine". */
juce::String shownMenus(QvModAssignPanel& row)
{
    // Names are added in the fixed order target, seq, midi, cc, engine, so expected strings follow
    // that order, for example "target midi".
    juce::StringArray shown;
    const std::pair<juce::ComboBox*, const char*> menus[] = {{&row.getTargetMenu(), "target"},
                                                             {&row.getSeqMenu(), "seq"},
                                                             {&row.getMidiMenu(), "midi"},
                                                             {&row.getCcMenu(), "cc"},
                                                             {&row.getEngineMenu(), "engine"}};
    for (const auto& [menu, name] : menus)
        if (menu->isVisible())
            shown.add(name);
    return shown.joinIntoString(" ");
}

// All values are set before a single pump, so the row reacts to the whole combination and not to
// each value on its own.
void set(ModEditor& editor, std::initializer_list<std::pair<const char*, float>> values)
{
    for (const auto& [id, value] : values)
        editor.session.setParameter(id, value);
    editor.session.pump();
}
} // namespace

TEST(ModAssignPanel, MenusShowTheTargetTheEnginePlaysByEveryPath)
{
    // switch, target, engine target -> visible menus (set as automation or a preset would)
    const struct
    {
        // These are floats because they go straight to setParameter, and they are cast to int for
        // showsEngineTargets.
        float engineSwitch, target, engineTarget;
        const char* shown;
    } cases[] = {
        {0, 0, 0, "target"},
        {0, 1, 0, "target seq"},
        {0, 2, 5, "target midi"},
        {0, 3, 0, "target cc"},
        {1, 0, 0, "engine"},
        {1, 0, 7, "engine"},
        {1, 2, 3, "engine"},
        {1, 3, 20, "engine"},
        // The switch is on but no engine target is chosen: the target plays, and shows.
        {1, 2, 0, "target midi"},
        {1, 1, 0, "target seq"},
    };
    ModEditor editor;
    auto& row = editor.slot(0);
    for (const auto& c : cases)
    {
        set(editor, {{"modmatrix1_seqemenubutton", c.engineSwitch},
                     {"modmatrix1_target", c.target},
                     {"modmatrix1_target_seqe", c.engineTarget}});
        EXPECT_EQ(shownMenus(row), c.shown) << c.engineSwitch << " " << c.target << " " << c.engineTarget;
        // The static rule must agree with what the row shows: it is true only where the row shows
        // "engine", so {1, 2, 0} gives false.
        EXPECT_EQ(
            QvModAssignPanel::showsEngineTargets(c.engineSwitch > 0, (int)c.target, (int)c.engineTarget),
            juce::String(c.shown) == "engine");
        // Nothing the row shows writes a parameter back.
        EXPECT_EQ(editor.session.getParameter("modmatrix1_target"), c.target);
    }
}

// slot(1) is the row for "modmatrix2", because slots are zero-based and the parameter IDs are
// one-based.
TEST(ModAssignPanel, ClickingTheEngineSwitchOnClearsTheOtherTargetOnly)
{
    ModEditor editor;
    set(editor, {{"modmatrix2_target", 2}, {"modmatrix2_target_midi", 2}, {"modmatrix2_target_seqe", 4}});
    auto& row = editor.slot(1);
    ASSERT_EQ(shownMenus(row), "target midi");

    MouseDriver::clickOn(row, row.getEngineToggle());
    editor.session.pump();
    // Switching the engine on sets the switch to 1 and the first-level target to 0, while
    // target_midi keeps its value of 2.
    EXPECT_EQ(editor.session.getParameter("modmatrix2_seqemenubutton"), 1.0f);
    EXPECT_EQ(editor.session.getParameter("modmatrix2_target"), 0.0f);
    EXPECT_EQ(editor.session.getParameter("modmatrix2_target_midi"), 2.0f);
    EXPECT_EQ(shownMenus(row), "engine");

    // Off again: the target menu shows "----", the engine target keeps its value.
    MouseDriver::clickOn(row, row.getEngineToggle());
    editor.session.pump();
    EXPECT_EQ(shownMenus(row), "target");
    EXPECT_EQ(row.getTargetMenu().getText(), "----");
    EXPECT_EQ(editor.session.getParameter("modmatrix2_target_seqe"), 4.0f);

    // The other slots are untouched, and the source switch changes no menu.
    EXPECT_EQ(editor.session.getParameter("modmatrix1_seqemenubutton"), 0.0f);
    // The source toggle moves "modmatrix2_source" from 0 to 1, yet the visible menus stay the
    // same.
    MouseDriver::clickOn(row, row.getSourceToggle());
    editor.session.pump();
    EXPECT_EQ(editor.session.getParameter("modmatrix2_source"), 1.0f);
    EXPECT_EQ(shownMenus(row), "target");
}

// The values are stored before the editor exists, and the undo history is cleared, so anything
// that opening writes or records would show up below.
TEST(ModAssignPanel, StoredEngineSwitchKeepsAStoredModWheelTargetAndAddsNoUndoStep)
{
    ModEditor editor(false);
    auto& session = editor.session;
    session.setParameter("modmatrix3_target", 2);
    session.setParameter("modmatrix3_target_midi", 1);
    session.setParameter("modmatrix3_seqemenubutton", 1);
    session.getState().copyState();
    session.getProcessor().getUndoManager().clearUndoHistory();

    editor.open();
    session.pump(100);
    EXPECT_EQ(session.getParameter("modmatrix3_target"), 2.0f);
    EXPECT_EQ(shownMenus(editor.slot(2)), "target midi");
    // Target 2 with target_midi 1 shows "MW", which is item 1 of the list "----|MW|PB".
    EXPECT_EQ(editor.slot(2).getMidiMenu().getText(), "MW");
    session.getState().copyState();
    EXPECT_FALSE(session.getProcessor().getUndoManager().canUndo());

    // Automation of the switch does not clear the target either.
    session.setParameter("modmatrix3_seqemenubutton", 0);
    session.setParameter("modmatrix3_seqemenubutton", 1);
    session.pump();
    EXPECT_EQ(session.getParameter("modmatrix3_target"), 2.0f);
}

// The CC menu shows "----" for value 0 and "CC" followed by value - 1 otherwise, so 64 shows
// "CC63". Selecting item index i writes the value i, so index 127 writes 127, which shows "CC126".
TEST(ModAssignPanel, ControllerMenuItemIsTheParameterValue)
{
    ModEditor editor;
    auto& cc = editor.slot(0).getCcMenu();
    set(editor, {{"modmatrix1_target", 3}});

    const std::pair<float, const char*> shown[] = {{0, "----"},  {1, "CC0"},   {63, "CC62"},
                                                   {64, "CC63"}, {65, "CC64"}, {127, "CC126"}};
    for (const auto& [value, text] : shown)
    {
        set(editor, {{"modmatrix1_target_cc", value}});
        EXPECT_EQ(cc.getText(), text) << value;
    }

    for (int item : {64, 65, 127})
    {
        cc.setSelectedItemIndex(item, juce::sendNotificationSync);
        EXPECT_EQ(editor.session.getParameter("modmatrix1_target_cc"), (float)item) << item;
    }
}

TEST(ModAssignPanel, MenusListTheTargetsAtTheValuesThatAimAtThem)
{
    // Joins every item text with "|", so one string holds a whole menu, placeholders included.
    const auto items = [](juce::ComboBox& menu)
    {
        juce::StringArray texts;
        for (int i = 0; i < menu.getNumItems(); ++i)
            texts.add(menu.getItemText(i));
        return texts.joinIntoString("|");
    };
    ModEditor editor;
    auto& row = editor.slot(0);
    EXPECT_EQ(items(row.getTargetMenu()), "----|SEQ|MIDI|CC");
    // The unused values keep "----" items, so an item's index stays equal to the parameter value
    // it selects.
    EXPECT_EQ(items(row.getSeqMenu()), "----|Pitch|Velo|Gate|----|----");
    EXPECT_EQ(items(row.getMidiMenu()), "----|MW|PB");
    // The engine menu holds 26 items: 14 named ones, with "Swing Amt" at index 13, followed by 12
    // "----" placeholders.
    EXPECT_EQ(items(row.getEngineMenu()),
              "----|Start(Acid)|Size(Acid)|AccLev(Acid)|Dir(Acid)|Transp1-8(Dark)|"
              "Transp9-16(Dark)|KnobRng(Dark)|Start(M5816)|Size(M5816)|"
              "Start(Step16)|Size(Step16)|RptProb(Step16)|Swing Amt|----|----|----|"
              "----|----|----|----|----|----|----|----|----");
    // There are 128 items, the first being "----", so the last item, index 127, reads "CC126".
    EXPECT_EQ(row.getCcMenu().getNumItems(), 128);
    EXPECT_EQ(row.getCcMenu().getItemText(127), "CC126");
}
