#include "core/QvStepLanes.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "core/QvRandomiseOdds.h"
#include "engine/QvDirectionWalker.h"

namespace QvStepLanes
{
namespace
{
namespace P = QvParamIndex;
namespace Odds = QvRandomiseOdds;

constexpr StepLane acidLanes[] = {{P::acidPitchStep1, 0.0f, Odds::uniform},
                                  {P::acidOctStep1, 0.5f, Odds::octave},
                                  {P::acidAccStep1, 0.0f, Odds::acidAccentOrSlide},
                                  {P::acidSlideStep1, 0.0f, Odds::acidAccentOrSlide},
                                  {P::acidOnOffStep1, 1.0f, Odds::acidOnOff}};
constexpr StepLane m5816Lanes[] = {
    {P::m5816PitchStep1, 0.0f, Odds::uniform},         {P::m5816OctStep1, 0.5f, Odds::octave},
    {P::m5816VeloStep1, 0.75f, Odds::loudVelocity},    {P::m5816StepCountStep1, 0.0f, Odds::stepCount},
    {P::m5816GateActionStep1, 0.0f, Odds::gateAction}, {P::m5816SlideStep1, 0.0f, Odds::m5816Slide},
    {P::m5816SkipStep1, 0.0f, Odds::m5816Skip}};
constexpr StepLane step16Lanes[] = {{P::step16PitchStep1, 0.0f, Odds::uniform},
                                    {P::step16OctStep1, 0.5f, Odds::octave},
                                    {P::step16ActionStep1, 0.0f, Odds::step16Action}};
constexpr StepLane darkLanes[numDarkLanes] = {{P::darkPitchStep1, 0.0f, Odds::uniform},
                                              {P::darkButton1Step1, 0.0f, Odds::darkButton1},
                                              {P::darkButton2Step1, 0.0f, Odds::darkButton2}};
constexpr StepLane hexaKnobs{P::hexaPitchStep0, 0.0f, Odds::uniform};

constexpr WindowedEngine acid{P::acidStart, P::acidSize, acidLanes, (int)std::size(acidLanes),
                              P::acidLockStep1};
constexpr WindowedEngine m5816{P::m5816Start, P::m5816Size, m5816Lanes, (int)std::size(m5816Lanes),
                               P::m5816LockStep1};
constexpr WindowedEngine step16{P::step16Start, P::step16Size, step16Lanes, (int)std::size(step16Lanes),
                                P::step16LockStep1};
} // namespace

int wrapStep(int step)
{
    return QvDirectionWalker::wrapStep(step);
}

const WindowedEngine& getWindowedEngine(int type)
{
    jassert(isWindowed(type));
    return type == 2 ? m5816 : type == 3 ? step16 : acid;
}

bool isWindowed(int type)
{
    return type == 0 || type == 2 || type == 3;
}

const StepLane* getDarkLanes()
{
    return darkLanes;
}

const StepLane& getHexaKnobs()
{
    return hexaKnobs;
}

std::pair<int, int> getStepWindow(const QvParamBase& params, const WindowedEngine& engine)
{
    const int first = juce::jlimit(0, numSteps - 1, params.getWholeValue(engine.startIndex));
    const int count = juce::jlimit(1, numSteps, params.getWholeValue(engine.sizeIndex) + 1);
    return {first, count};
}
} // namespace QvStepLanes
