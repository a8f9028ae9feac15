/*
 * Checks that every control in the modulation section is attached to the parameter that a table
 * expects, with the expected kind, count, component ID and tooltips. It also checks that each menu
 * offers one item per parameter step. expectedInventory builds the table, keyed by parameter ID,
 * for both modulator units and all four matrix slots. ControlInventory::collect walks the section,
 * and withParameter selects the rows of one ID, which are compared in order against the table
 * entry.
 */
#include <gtest/gtest.h>
#include <map>
#include "ModTestKit.h"
#include "support/ControlInventory.h"

namespace
{
/** What one parameter of the section is attached to: count controls of kind, each with that component ID
    (empty: none, so right-click cannot learn it) and the tooltips in order (one entry: all alike). */
struct ModSectionExpected
{
    // kind is the control type as a word: "button", "slider" or "combo".
    juce::String kind;
    // count is the exact number of controls attached to the parameter; a wave or direction
    // parameter has 6 buttons.
    int count;
    // learnable means the component ID equals the parameter ID; when it is false, the component ID
    // must be empty.
    bool learnable;
    // tooltips holds one entry for every control, or one entry per control in order, so a
    // six-entry list needs six controls.
    juce::StringArray tooltips;
};

std::map<juce::String, ModSectionExpected> expectedInventory()
{
    std::map<juce::String, ModSectionExpected> e;
    // The six direction tips belong to the direction buttons in order, from forward to random
    // walk.
    const juce::StringArray dirTips{"running direction : forward,  e.g. 1>2>3...",
                                    "running direction : backward,  e.g. 3>2>1...",
                                    "running direction : for/back1,  e.g. 1>2>3>2>1>2...",
                                    "running direction : for/back2,  e.g. 1>2>3>3>2>1>1>2...",
                                    "running direction : random1,  e.g. 5>1>10>2>1>7...",
                                    "running direction : random2(random walk),  e.g. 1>2>1>2>3>4>3>2>3..."};
    // The unit suffixes "1" and "2" build the IDs of both modulator units, for example
    // "mod_lfo2_rate".
    for (const juce::String u : {"1", "2"})
    {
        e["mod_typemenu" + u] = {
            "button",
            3,
            true,
            {"modulator type : lfo", "modulator type : step sequencer", "modulator type : grid sequencer"}};
        e["mod_smooth" + u] = {"slider", 1, true, {"smoothing output values of this modulator unit"}};
        e["mod_lfo" + u + "_wave"] = {"button", 6, true, {"waveform of the lfo"}};
        e["mod_lfo" + u + "_rate"] = {"slider", 1, true, {"lfo speed"}};
        e["mod_lfo" + u + "_phase"] = {"slider", 1, true, {"the start postion of this lfo unit"}};
        e["mod_lfo" + u + "_ratesync"] = {
            "button", 1, true, {"turning on this, this lfo unit sync to the host tempo"}};
        // Both sequencers share the speed, size and direction entries, including the same tooltip
        // text.
        for (const juce::String seq : {"mod_stepseq", "mod_gridseq"})
        {
            e[seq + u + "_spd"] = {"combo", 1, false, {"running speed of the step sequencer"}};
            e[seq + u + "_size"] = {"combo", 1, false, {"step size of the step sequencer"}};
            e[seq + u + "_dir"] = {"button", 6, true, dirTips};
        }
        // Each unit has 16 step sliders and 16 grid buttons; the grid buttons expect a single
        // empty tooltip.
        for (int k = 1; k <= 16; ++k)
        {
            e["mod_stepseq" + u + "_step" + juce::String(k)] = {
                "slider", 1, false, {"output value of this step"}};
            e["mod_gridseq" + u + "_step" + juce::String(k)] = {"button", 1, false, {""}};
        }
        e["mod_gridseq" + u + "_onvalue"] = {"slider", 1, false, {"output value of ON grid"}};
        e["mod_gridseq" + u + "_offvalue"] = {"slider", 1, false, {"output value of OFF grid"}};
    }
    // There are four matrix slots, "modmatrix1" to "modmatrix4", each with the same ten
    // parameters.
    for (int slot = 1; slot <= 4; ++slot)
    {
        const auto id = [slot](const char* suffix) { return "modmatrix" + juce::String(slot) + suffix; };
        e[id("_source")] = {"button", 1, true, {"modulation source"}};
        e[id("_target")] = {
            "combo", 1, true, {"modulation target menu1, you can choose target param with menu2"}};
        e[id("_target_seq")] = {"combo", 1, true, {"modulation target menu2, for sequencer params"}};
        e[id("_target_midi")] = {"combo", 1, true, {"modulation target menu2, for midi params"}};
        e[id("_target_cc")] = {"combo", 1, true, {"modulation target menu2, for midi cc"}};
        e[id("_depth")] = {"slider", 1, true, {"modulation depth ( -100 to +100% )"}};
        e[id("_min")] = {"slider", 1, true, {"minimum value of modulation signal ( 0 to 100% )"}};
        e[id("_range")] = {"slider", 1, true, {"value range of modulation signal ( 0 to 100% )"}};
        e[id("_seqemenubutton")] = {
            "button", 1, true, {"turn on this, mod target menu for sequencer engine will show up"}};
        e[id("_target_seqe")] = {"combo", 1, true, {"modulation target menu for sequencer engine params"}};
    }
    return e;
}
} // namespace

TEST(ModSectionInventory, EveryControlCarriesItsParameterComponentIdAndTooltip)
{
    ModTestKit::ModEditor editor;
    const auto rows = ControlInventory::collect(editor.section());
    const auto expected = expectedInventory();

    // Nothing in the section is attached to a parameter the table does not list, and nothing carries a
    // component ID without an attachment.
    for (const auto& row : rows)
    {
        // Every collected row's parameter ID must be a key of the table.
        EXPECT_TRUE(expected.count(row.parameterID) == 1) << "unexpected control: " << row.describe();
        // A row without a parameter must not carry a component ID either.
        if (row.parameterID.isEmpty())
        {
            EXPECT_TRUE(row.componentID.isEmpty()) << row.describe();
        }
    }

    for (const auto& [id, e] : expected)
    {
        // The parameter must exist in the state; the assertion stops the test before the rows are
        // examined.
        ASSERT_NE(editor.session.getState().getParameter(id), nullptr) << id;
        const auto attached = ControlInventory::withParameter(rows, id);
        // Asserting the count keeps the indexing in the loop below within the attached rows.
        ASSERT_EQ((int)attached.size(), e.count) << id << "\n" << ControlInventory::describe(attached);
        for (int i = 0; i < e.count; ++i)
        {
            const auto& row = attached[(size_t)i];
            EXPECT_EQ(row.kind, e.kind) << row.describe();
            EXPECT_EQ(row.componentID, e.learnable ? id : juce::String()) << row.describe();
            // A single tooltip applies to every control, otherwise control i takes tooltip i.
            EXPECT_EQ(row.tooltip, e.tooltips[e.tooltips.size() == 1 ? 0 : i]) << row.describe();
        }
    }
}

// Each menu's item count must equal its parameter's number of steps, so item index and parameter
// value correspond. The spot checks show speed item 7 as "1/16" and item 19 as "1/1", and size
// item 0 as "Size 2" and item 14 as "Size 16".
TEST(ModSectionInventory, MenusOfferOneItemPerParameterValueInTheirOrder)
{
    ModTestKit::ModEditor editor;
    auto& state = editor.session.getState();
    auto& slot = editor.slot(0);
    auto& step = editor.unit(0).getStepSeqPanel();

    const std::pair<juce::ComboBox*, juce::String> menus[] = {
        {&slot.getTargetMenu(), "modmatrix1_target"},      {&slot.getSeqMenu(), "modmatrix1_target_seq"},
        {&slot.getMidiMenu(), "modmatrix1_target_midi"},   {&slot.getCcMenu(), "modmatrix1_target_cc"},
        {&slot.getEngineMenu(), "modmatrix1_target_seqe"}, {&step.getSpeedMenu(), "mod_stepseq1_spd"},
        {&step.getSizeMenu(), "mod_stepseq1_size"},
    };
    for (const auto& [menu, id] : menus)
        EXPECT_EQ(menu->getNumItems(), state.getParameter(id)->getNumSteps()) << id;

    EXPECT_EQ(step.getSpeedMenu().getItemText(7), "1/16");
    EXPECT_EQ(step.getSpeedMenu().getItemText(19), "1/1");
    EXPECT_EQ(step.getSizeMenu().getItemText(0), "Size 2");
    EXPECT_EQ(step.getSizeMenu().getItemText(14), "Size 16");
    EXPECT_EQ(slot.getEngineMenu().getItemText(13), "Swing Amt");
    EXPECT_EQ(slot.getCcMenu().getItemText(1), "CC0");
    EXPECT_EQ(slot.getCcMenu().getItemText(127), "CC126");
}
