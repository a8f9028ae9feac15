/*
 * Builds each sequencer engine's lanes from the parameter table at compile time, checks their
 * order with static_asserts and hands them out by sequencer type. Acid, M5816 and Step16 are
 * windowed engines whose lanes come with their window start, size and lock parameters. Dark and
 * Hexa give only their lanes. getStepWindow reads the window from the current parameter values and
 * clamps it so callers always get a usable range.
 */
#include "core/QvStepLanes.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "engine/QvDirectionWalker.h"

namespace QvStepLanes
{
namespace
{
namespace P = QvParamIndex;

// Each engine's lanes are the rows of the parameter table that carry a randomize draw, in table order:
// pitch and octave first where an engine has them.
constexpr auto acidLanes = QvParamTable::lanesOf<P::acidType>();
constexpr auto m5816Lanes = QvParamTable::lanesOf<P::m5816Type>();
constexpr auto step16Lanes = QvParamTable::lanesOf<P::step16Type>();
constexpr auto darkLanes = QvParamTable::lanesOf<P::darkType>();
constexpr auto hexaLanes = QvParamTable::lanesOf<P::hexaType>();
// These fail the build if the table order changes, since callers index lanes[0] as pitch and
// lanes[1] as octave.
static_assert(acidLanes[0].step1 == P::acidPitchStep1 && acidLanes[1].step1 == P::acidOctStep1 &&
                  m5816Lanes[0].step1 == P::m5816PitchStep1 && m5816Lanes[1].step1 == P::m5816OctStep1 &&
                  step16Lanes[0].step1 == P::step16PitchStep1 && step16Lanes[1].step1 == P::step16OctStep1,
              "the editor's lane numbers start with pitch and octave");
static_assert(darkLanes.size() == numDarkLanes && darkLanes[0].step1 == P::darkPitchStep1,
              "Dark's lanes are pitch and its two buttons");
static_assert(hexaLanes.size() == 1 && hexaLanes[0].step1 == P::hexaPitchStep0, "Hexa's lane is its knobs");

constexpr WindowedEngine acid{P::acidStart, P::acidSize, acidLanes.data(), (int)acidLanes.size(),
                              P::acidLockStep1};
constexpr WindowedEngine m5816{P::m5816Start, P::m5816Size, m5816Lanes.data(), (int)m5816Lanes.size(),
                               P::m5816LockStep1};
constexpr WindowedEngine step16{P::step16Start, P::step16Size, step16Lanes.data(), (int)step16Lanes.size(),
                                P::step16LockStep1};
} // namespace

int wrapStep(int step)
{
    return QvDirectionWalker::wrapStep(step);
}

const WindowedEngine& getWindowedEngine(int type)
{
    jassert(isWindowed(type));
    // With the assert compiled out, any other type falls through to Acid.
    return type == 2 ? m5816 : type == 3 ? step16 : acid;
}

bool isWindowed(int type)
{
    return type == 0 || type == 2 || type == 3;
}

const StepLane* getDarkLanes()
{
    return darkLanes.data();
}

const StepLane& getHexaKnobs()
{
    return hexaLanes[0];
}

std::pair<int, int> getStepWindow(const QvParamBase& params, const WindowedEngine& engine)
{
    const int first = juce::jlimit(0, numSteps - 1, params.getWholeValue(engine.startIndex));
    // The size parameter stores the step count minus one: a stored 3 gives 4 steps, and anything
    // past 15 clamps to 16.
    const int count = juce::jlimit(1, numSteps, params.getWholeValue(engine.sizeIndex) + 1);
    return {first, count};
}
} // namespace QvStepLanes
