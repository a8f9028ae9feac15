/*
 * Rotates the step values of several parameter lanes one place inside a window that may wrap past
 * step 16, reading and writing through QvParamBase. shiftWindowed and shiftDark collect the lane
 * start indices and the window. rotateSteps then moves every lane together, step by step.
 */
#include "core/QvStepRotation.h"
#include "core/QvParamBase.h"
#include "core/QvStepLanes.h"

using namespace QvStepLanes;

QvStepRotation::QvStepRotation(QvParamBase& p)
    : params(p)
{
}

void QvStepRotation::rotateSteps(const std::vector<int>& laneStarts, int first, int count, int dir)
{
    if (count < 2)
        return;

    const int last = wrapStep(first + count - 1);
    auto copyStep = [&](int from, int to)
    {
        for (int lane : laneStarts)
            params.setValueToValueTree(lane + to, params.getNormalisedValue(lane + from));
    };

    // The step that falls off one end of the window comes back at the other.
    const int keptStep = dir != 0 ? last : first;
    std::vector<float> kept;
    for (int lane : laneStarts)
        kept.push_back(params.getNormalisedValue(lane + keptStep));

    for (int i = 0; i < count - 1; ++i)
    {
        if (dir != 0)
        {
            // Copying from the top down reads each source before it is overwritten. Example: first
            // 14, count 4 gives last 1, and the copies run 0→1, 15→0, 14→15.
            const int source = wrapStep(last - 1 - i);
            copyStep(source, wrapStep(source + 1));
        }
        else
        {
            copyStep(wrapStep(first + i + 1), wrapStep(first + i));
        }
    }

    const int target = dir != 0 ? first : last;
    for (size_t l = 0; l < laneStarts.size(); ++l)
        params.setValueToValueTree(laneStarts[l] + target, kept[l]);
}

void QvStepRotation::shiftWindowed(int type, int dir)
{
    const auto& engine = getWindowedEngine(type);
    std::vector<int> lanes;
    for (int l = 0; l < engine.numLanes; ++l)
        lanes.push_back(engine.lanes[l].step1);
    lanes.push_back(engine.lockStep1); // a lock moves with its step

    const auto [first, count] = getStepWindow(params, engine);
    rotateSteps(lanes, first, count, dir);
}

void QvStepRotation::shiftDark(int dir)
{
    std::vector<int> lanes;
    for (int l = 0; l < numDarkLanes; ++l)
        lanes.push_back(getDarkLanes()[l].step1);
    rotateSteps(lanes, 0, numSteps, dir);
}
