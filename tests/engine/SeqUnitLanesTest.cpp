/*
 * Checks that each of the five sequencer units claims exactly the parameter ids in the profile
 * that start with its prefix, leaving out the ids containing "_lock_step". Both lists are sorted
 * and joined into one string, so order does not matter and a failure prints the two lists side by
 * side.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "core/QvTarvex_ParamProfile.h"
#include "engine/QvTarvex_SeqUnit_Acid.h"
#include "engine/QvTarvex_SeqUnit_Dark.h"
#include "engine/QvTarvex_SeqUnit_Hexa.h"
#include "engine/QvTarvex_SeqUnit_M5816.h"
#include "engine/QvTarvex_SeqUnit_Step16.h"

namespace
{
juce::String sortedLines(juce::StringArray ids)
{
    // Case-sensitive sort, so ids that differ only in case stay distinct.
    ids.sort(false);
    return ids.joinIntoString("\n");
}
} // namespace

// A lane whose id is misspelt, or a parameter left without a lane, would silently never reach the pattern.
TEST(SeqUnitLanes, EachUnitTakesEveryParameterOfItsEngineButTheLockFamily)
{
    const QvTarvex_ParamProfile profile;
    QvTarvex_SeqUnit_Acid acid;
    QvTarvex_SeqUnit_Dark dark;
    QvTarvex_SeqUnit_M5816 m5816;
    QvTarvex_SeqUnit_Step16 step16;
    QvTarvex_SeqUnit_Hexa hexa;
    const std::pair<const char*, const QvSeqUnitBase*> units[] = {
        {"acid_", &acid}, {"dark_", &dark}, {"m5816_", &m5816}, {"step16_", &step16}, {"hexa_", &hexa}};

    for (const auto& [prefix, unit] : units)
    {
        SCOPED_TRACE(prefix);
        juce::StringArray expected;
        for (int i = 0; i < QvTarvex_ParamProfile::numParams; ++i)
        {
            const auto& id = profile.getParamID(i);
            if (id.startsWith(prefix) && !id.contains("_lock_step"))
                expected.add(id);
        }
        // Guards against a prefix that matches nothing, which would make both lists empty and the
        // comparison pass.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(sortedLines(unit->getParameterIds()), sortedLines(expected));
    }
}
