/*
 * Tests the knob unit's note label and the 16-knob pitch row. The label names a pitch class
 * computed from the knob value plus a root transposition, then mapped through a scale table given
 * as "k_v" text pairs. The label changes only when the message loop runs, and several changes in
 * one turn relabel once with all of them applied. The row test checks each knob's ID, name and
 * tooltip, relabelling from its parameter, and a double-click reset.
 */
#include <gtest/gtest.h>
#include "gui/seq/acid/QvTarvex_SeqPanel_Knobx16.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"

namespace
{
// Runs the dispatch loop for ms milliseconds so a queued relabel takes place.
void knobUnitPump(int ms = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

/** The scale table text with pitch class k quantised to map[k]. */
juce::String tableText(const std::array<int, 12>& map)
{
    juce::StringArray parts;
    for (int k = 0; k < 12; ++k)
        parts.add(juce::String(k) + "_" + juce::String(map[(size_t)k]));
    return parts.joinIntoString("_");
}

const std::array<int, 12> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Each pitch class outside the scale maps to the scale note below it: 1→0, 3→2, 6→5, 8→7, 10→9.
const std::array<int, 12> cMajor{0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11};
} // namespace

TEST(KnobUnit, TheLabelNamesThePitchClassAfterRootAndScale)
{
    // The transposition is added before the map. With identity, source 2 and knob 10 give 12,
    // which wraps to C; with cMajor, knob 1 maps to 0 and names C; source -1 adds nothing.
    const struct
    {
        std::array<int, 12> map;
        int source;
        double knob;
        const char* name;
    } cases[] = {{identity, -1, 0, "C"},  {identity, -1, 1, "C#"}, {identity, -1, 11, "B"},
                 {identity, -1, 12, "C"}, {identity, 2, 0, "D"},   {identity, 2, 10, "C"},
                 {cMajor, -1, 1, "C"},    {cMajor, -1, 6, "F"},    {cMajor, 0, 6, "F"}};

    QvTarvex_SeqPanel_KnobUnit unit; // no attachment: moving the knob still relabels
    // A range up to 12 makes the octave reachable, and it names C again.
    unit.getKnob().setRange(0.0, 12.0, 1.0);
    for (const auto& c : cases)
    {
        // Applies the table, then the source, then the knob, and only then pumps.
        unit.setCurScaleTable(tableText(c.map));
        unit.setCurRootTranspState(c.source);
        unit.getKnob().setValue(c.knob);
        knobUnitPump();
        EXPECT_EQ(unit.getNoteLabel().getText(), c.name) << "source " << c.source << " knob " << c.knob;
    }
}

TEST(KnobUnit, AShortOrMalformedTableChangesOnlyTheEntriesItNames)
{
    QvTarvex_SeqPanel_KnobUnit unit;
    unit.getKnob().setRange(0.0, 12.0, 1.0);
    unit.setCurScaleTable(tableText(cMajor));
    unit.setCurScaleTable("3_4"); // entry 3 becomes 4; the missing pairs all read as 0 -> 0

    // Knobs 1 and 6 still read cMajor's entries 0 and 5; only entry 3 moved to 4.
    const struct
    {
        double knob;
        const char* name;
    } cases[] = {{3, "E"}, {1, "C"}, {6, "F"}, {0, "C"}};
    for (const auto& c : cases)
    {
        unit.getKnob().setValue(c.knob);
        knobUnitPump();
        EXPECT_EQ(unit.getNoteLabel().getText(), c.name) << c.knob;
    }

    // Neither the malformed nor the empty table disturbs the map, so knob 3 still names E.
    unit.setCurScaleTable("garbage");
    unit.setCurScaleTable("");
    unit.getKnob().setValue(3);
    knobUnitPump();
    EXPECT_EQ(unit.getNoteLabel().getText(), "E");
}

TEST(KnobUnit, ChangesWithinOneTurnRelabelOnceWithAllOfThemApplied)
{
    QvTarvex_SeqPanel_KnobUnit unit;
    unit.getKnob().setRange(0.0, 12.0, 1.0);
    // Clears any relabel left over from construction so that the check below sees only this turn's
    // changes.
    knobUnitPump();
    unit.getKnob().setValue(1);
    unit.setCurRootTranspState(4);
    unit.setCurScaleTable(tableText(cMajor));
    // Nothing has relabelled yet, because the relabel waits for the loop.
    EXPECT_EQ(unit.getNoteLabel().getText(), "C"); // nothing yet
    knobUnitPump();
    EXPECT_EQ(unit.getNoteLabel().getText(), "F"); // (1 + 4) = 5 -> F
}

class KnobRowTest : public ProcessorFixture<>
{
};

TEST_F(KnobRowTest, KnobsCarryTheirStepParameterAndADoubleClickReturnsToTheDefault)
{
    QvTarvex_SeqPanel_Knobx16 row;
    for (int i = 0; i < 16; ++i)
        row.setAttachment(*processor.getValueTreeState(), "acid_pitch_step" + juce::String(i + 1), i);
    row.setBounds(0, 0, 800, 100);
    // Root 2 applies to every cell of the row.
    row.setCurRootTranspState(2);

    // Cell index 6 is step 7.
    auto& knob = row.getCell(6).getKnob();
    EXPECT_EQ(knob.getComponentID(), "acid_pitch_step7");
    EXPECT_EQ(knob.getName(), "7");
    EXPECT_EQ(knob.getTooltip(), "base pitch of this step");

    set("acid_pitch_step7", 7.0f);
    knobUnitPump();
    EXPECT_EQ(row.getCell(6).getNoteLabel().getText(), "A"); // 7 + 2

    knob.mouseDoubleClick(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f,
                                           0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, juce::Time::getCurrentTime(),
                                           {}, juce::Time::getCurrentTime(), 2, false));
    knobUnitPump();
    // The double-click returns the step to 0, its default.
    EXPECT_EQ(valueOf("acid_pitch_step7"), 0.0f);
    // 0 + 2 = 2, so the label names D.
    EXPECT_EQ(row.getCell(6).getNoteLabel().getText(), "D");
}
