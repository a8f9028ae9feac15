/*
 * Checks that the modulation-target list agrees with QvParamTable and with the parameter-table
 * fixture file. The first test walks every entry of ModTargets::targets. The second compares each
 * target menu's size with the fixture's value for the menu parameter, and probes targetOf at the
 * menu's edges.
 */
#include <gtest/gtest.h>
#include "core/QvParamTable.h"
#include "engine/ModTargets.h"

namespace
{
/** The maximum the parameter-table fixture gives an ID. */
float fixtureMaximum(const juce::String& id)
{
    // The file is read again on each call. The third tab-separated field of the first non-"#" line
    // whose first field equals the ID is returned. If no line matches, -1 is returned, so a
    // missing ID fails the comparisons rather than crashing.
    juce::StringArray lines;
    juce::File(QVT_FIXTURES_DIR).getChildFile("parameter_table.tsv").readLines(lines);
    for (const auto& line : lines)
    {
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        if (!line.startsWith("#") && f[0] == id)
            return f[2].getFloatValue();
    }
    return -1.0f;
}
} // namespace

TEST(ModTargetTable, EachEngineTargetMovesAParameterOfTheEngineThatReadsIt)
{
    int engineTargets = 0;
    for (const auto& target : ModTargets::targets)
    {
        SCOPED_TRACE(target.menuText);
        // Only engine-parameter entries may name a parameter; every other kind must carry a null
        // ID.
        if (target.kind != ModTargets::Kind::engineParameter)
        {
            EXPECT_EQ(target.parameterId, nullptr);
            continue;
        }
        ++engineTargets;
        const int index = QvParamTable::find(target.parameterId);
        ASSERT_GE(index, 0) << target.parameterId;
        EXPECT_EQ(QvParamTable::tagsAt(index).engine, target.engine) << target.parameterId;
        // The units read 10..21; the swing is the clock's.
        EXPECT_EQ(ModTargets::isEngineParameter(target.id), target.engine != QvSeqTypes::noEngine);
    }
    // Only engineParameter entries are counted, so adding or removing one means changing this
    // total.
    EXPECT_EQ(engineTargets, 13);
}

TEST(ModTargetTable, EachMenuHasOneValueForEveryValueOfItsParameter)
{
    const struct
    {
        const char* parameterId;
        ModTargets::Kind kind;
        int menuSize;
    } menus[] = {
        {"modmatrix1_target_seq", ModTargets::Kind::sequencer, ModTargets::sequencerMenuSize},
        {"modmatrix1_target_midi", ModTargets::Kind::midi, ModTargets::midiMenuSize},
        {"modmatrix1_target_cc", ModTargets::Kind::controller, ModTargets::controllerMenuSize},
        {"modmatrix1_target_seqe", ModTargets::Kind::engineParameter, ModTargets::engineMenuSize},
    };
    for (const auto& menu : menus)
    {
        SCOPED_TRACE(menu.parameterId);
        // A menu of menuSize entries takes values 0..menuSize-1, so the fixture's field must be
        // menuSize-1; a menu of 5, for example, needs 4.
        EXPECT_EQ((float)(menu.menuSize - 1), fixtureMaximum(menu.parameterId));
        // Value 0 and value menuSize both give none while 1 gives a real target, which pins the
        // real entries to 1..menuSize-1.
        EXPECT_EQ(ModTargets::targetOf(menu.kind, 0), ModTargets::none);
        EXPECT_NE(ModTargets::targetOf(menu.kind, 1), ModTargets::none);
        EXPECT_EQ(ModTargets::targetOf(menu.kind, menu.menuSize), ModTargets::none);
    }
    // The target menu's values are the kinds that list their targets, and the controllers.
    EXPECT_EQ(fixtureMaximum("modmatrix1_target"), (float)ModTargets::Kind::controller);
}
