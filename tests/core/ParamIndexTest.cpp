/*
 * Checks that the named constants of QvParamIndex agree with the parameter profile and the
 * parameter table. Each named index must hold the ID listed beside it. Each engine's block of
 * indices must contain only that engine's parameters, with its restart and resync buttons after
 * the stored ones. Each parameter's tags (engine, storage, learn group, randomize draw) must match
 * the columns of the parameter_table.tsv fixture. The three tests read the profile or the table
 * independently and share no state.
 */
#include <gtest/gtest.h>
#include "core/QvParamIndex.h"
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvTarvex_ParamProfile.h"

namespace P = QvParamIndex;

// The rows name first steps and single controls. The last hexa pitch knob is reached as the first
// knob plus the knob count minus one, so this row also checks the count against the ID
// "hexa_pitch_step6".
TEST(ParamIndex, EveryNamedIndexHoldsItsParameter)
{
    const QvTarvex_ParamProfile table;
    const struct
    {
        int index;
        const char* id;
    } rows[] = {
        {P::seqType, "seqtype"},
        {P::acidPitchStep1, "acid_pitch_step1"},
        {P::acidOctStep1, "acid_oct_step1"},
        {P::acidAccStep1, "acid_acc_step1"},
        {P::acidSlideStep1, "acid_slide_step1"},
        {P::acidOnOffStep1, "acid_onoff_step1"},
        {P::acidLockStep1, "acid_lock_step1"},
        {P::acidStart, "acid_start"},
        {P::acidSize, "acid_size"},
        {P::acidAccLevel, "acid_acclevel"},
        {P::darkPitchStep1, "dark_pitch_step1"},
        {P::darkButton1Step1, "dark_button1_step1"},
        {P::darkButton2Step1, "dark_button2_step1"},
        {P::darkKnobRange, "dark_knobrange"},
        {P::darkRestart, "dark_restart"},
        {P::darkResync, "dark_resync"},
        {P::m5816PitchStep1, "m5816_pitch_step1"},
        {P::m5816OctStep1, "m5816_oct_step1"},
        {P::m5816VeloStep1, "m5816_velo_step1"},
        {P::m5816StepCountStep1, "m5816_stepcount_step1"},
        {P::m5816GateActionStep1, "m5816_gateaction_step1"},
        {P::m5816SlideStep1, "m5816_slide_step1"},
        {P::m5816SkipStep1, "m5816_skip_step1"},
        {P::m5816LockStep1, "m5816_lock_step1"},
        {P::m5816Start, "m5816_start"},
        {P::m5816Size, "m5816_size"},
        {P::m5816Restart, "m5816_restart"},
        {P::m5816Resync, "m5816_resync"},
        {P::step16PitchStep1, "step16_pitch_step1"},
        {P::step16OctStep1, "step16_oct_step1"},
        {P::step16ActionStep1, "step16_action_step1"},
        {P::step16LockStep1, "step16_lock_step1"},
        {P::step16Start, "step16_start"},
        {P::step16Size, "step16_size"},
        {P::step16Restart, "step16_restart"},
        {P::step16Resync, "step16_resync"},
        {P::hexaPitchStep0, "hexa_pitch_step0"},
        {P::hexaPitchStep0 + P::numHexaPitchKnobs - 1, "hexa_pitch_step6"},
        {P::hexaProb, "hexa_prob1"},
        {P::modFirst, "mod_onoff1"},
        {P::modLast, "modmatrix4_depth"},
        {P::patternSnapshot, "pattern_snapshot"},
        {P::midiInput, "midiinput_input"},
        {P::midiMute, "midi_mute"},
        {P::midiLearn, "midi_learn"},
        {P::midiStepRec, "midi_steprec"},
        {P::stepRecStep1, "steprec_step1"},
        {P::stepRecStep16, "steprec_step16"},
        {P::globalOct, "global_goct"},
        {P::globalTransp, "global_transp"},
        {P::globalRoot, "global_root"},
        {P::globalScale, "global_scale"},
        {P::globalClock, "global_clock"},
        {P::midiOutCh, "midiout_ch"},
        {P::midiOutChLock, "midiout_chlock"},
        {P::rootTransp, "roottransp_onoff"},
        {P::customScale, "customscale_onoff"},
        {P::scaleLock, "scalelock"},
        {P::customKey1, "customscale_button1"},
        {P::customKey12, "customscale_button12"},
    };

    // The index goes into the failure message, so a mismatch names the position as well as the two
    // IDs.
    for (const auto& row : rows)
        EXPECT_EQ(table.getParamID(row.index), row.id) << "at index " << row.index;
}

// For each engine, the block runs from first up to but not including end. Stored parameters come
// first, and buttons run from storedEnd to end. The snapshot handler's run for the same type must
// cover only the stored part.
TEST(ParamIndex, EachEngineBlockHoldsOnlyThatEnginesParametersAndStoresAllButItsButtons)
{
    const QvTarvex_ParamProfile table;
    // The prefixes are listed in seqType order and the array is sized by numSeqTypes, so a longer
    // list fails to compile.
    const char* prefixes[P::numSeqTypes] = {"acid_", "dark_", "m5816_", "step16_", "hexa_"};

    for (int type = 0; type < P::numSeqTypes; ++type)
    {
        SCOPED_TRACE(prefixes[type]);
        const auto& block = P::engineBlocks[type];
        for (int i = block.first; i < block.end; ++i)
        {
            const auto& id = table.getParamID(i);
            EXPECT_TRUE(id.startsWith(prefixes[type])) << id;
            // A parameter counts as a button exactly when its ID ends in "_restart" or "_resync".
            // For example "dark_restart" is a button and "dark_knobrange" is stored.
            const bool button = id.endsWith("_restart") || id.endsWith("_resync");
            EXPECT_EQ(button, i >= block.storedEnd) << id;
            EXPECT_EQ(button, std::find(std::begin(P::selfResetting), std::end(P::selfResetting), i) !=
                                  std::end(P::selfResetting))
                << id;
        }
        // Nothing of the engine lies outside its block.
        EXPECT_FALSE(table.getParamID(block.first - 1).startsWith(prefixes[type]));
        // block.end is one past the last member, so this reads the first ID after the block.
        EXPECT_FALSE(table.getParamID(block.end).startsWith(prefixes[type]));

        // The run must start at the block's first index and end at storedEnd, so it holds no
        // button.
        const auto& run = QvPatternSnapshotHandler::getTypeRun(type);
        EXPECT_EQ(run.first, block.first);
        EXPECT_EQ(run.first + run.count, block.storedEnd);
    }
}

// Reads the same fixture as the table test. Column 0 is the ID, 5 the engine group, 6 the storage
// ("stored", "button" or "-"), 7 the learn group and 8 the randomize draw's name. Every data row
// must be found in the table, and the row count must equal numParams.
TEST(ParamIndex, EveryParameterCarriesTheEngineStorageLearnGroupAndRandomizeDrawTheFixtureGives)
{
    namespace Odds = QvRandomiseOdds;
    // Maps each draw function to the name the fixture uses. A randomize pointer matching none of
    // them prints "-".
    const std::pair<QvParamTable::Draw, const char*> draws[] = {
        {Odds::uniform, "uniform"},
        {Odds::octave, "octave"},
        {Odds::acidAccentOrSlide, "acidAccentOrSlide"},
        {Odds::acidOnOff, "acidOnOff"},
        {Odds::loudVelocity, "loudVelocity"},
        {Odds::stepCount, "stepCount"},
        {Odds::gateAction, "gateAction"},
        {Odds::m5816Slide, "m5816Slide"},
        {Odds::m5816Skip, "m5816Skip"},
        {Odds::step16Action, "step16Action"},
        {Odds::darkButton1, "darkButton1"},
        {Odds::darkButton2, "darkButton2"},
    };
    const char* groups[] = {"acid", "dark", "m5816", "step16", "hexa", "common"};
    // Group numbers index the names in the order acid, dark, m5816, step16, hexa, common. A
    // negative number means no group and prints "-".
    const auto groupName = [&](int group) { return group < 0 ? "-" : groups[group]; };

    juce::StringArray lines;
    juce::File(QVT_FIXTURES_DIR).getChildFile("parameter_table.tsv").readLines(lines);
    int rows = 0;
    for (const auto& line : lines)
    {
        // Lines starting with "#" and blank lines are not parameter rows.
        if (line.startsWith("#") || line.isEmpty())
            continue;
        // Fields are split on tabs only, with no quote characters, so a field may contain spaces.
        const auto f = juce::StringArray::fromTokens(line, "\t", "");
        SCOPED_TRACE(f[0]);
        const int index = QvParamTable::find(f[0].toRawUTF8());
        ASSERT_GE(index, 0) << "not in the table";
        const auto& tags = QvParamTable::tagsAt(index);
        EXPECT_EQ(juce::String(groupName(tags.engine)), f[5]);
        // stored is tested before resetsItself, so a parameter with both flags reads as "stored".
        // One with neither reads as "-".
        EXPECT_EQ(juce::String(tags.stored ? "stored" : tags.resetsItself ? "button" : "-"), f[6]);
        EXPECT_EQ(juce::String(groupName(tags.learnGroup)), f[7]);
        const char* draw = "-";
        for (const auto& [fn, name] : draws)
            if (tags.randomize == fn)
                draw = name;
        EXPECT_EQ(juce::String(draw), f[8]);
        // A parameter is a step lane exactly when it has a randomize draw.
        EXPECT_EQ(tags.stepLane, tags.randomize != nullptr);
        ++rows;
    }
    // rows counts data lines only, so a parameter missing from the fixture shows up as a count
    // mismatch.
    EXPECT_EQ(rows, QvParamTable::numParams);
}
