/*
 * Each command reseeds the generator, then writes into each chosen step parameter either a draw
 * from that lane's rule or the rule's reset value. windowed limits its writes to the unlocked
 * steps inside the step window, dark addresses half-lanes, and hexa covers every pitch knob.
 */
#include "core/QvRandomiseReset.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "core/QvStepLanes.h"

using namespace QvStepLanes;

QvRandomiseReset::QvRandomiseReset(QvParamBase& p)
    : params(p)
    , random(juce::Time::currentTimeMillis())
{
}

void QvRandomiseReset::reseed()
{
    if (fixedSeed.has_value())
        random.setSeed(*fixedSeed);
    else
        random.setSeedRandomly();
}

void QvRandomiseReset::windowed(int type, int mode, int lane)
{
    const auto& engine = getWindowedEngine(type);
    // The reseed happens before the lane check, so an out-of-range lane still reseeds.
    reseed();
    if (!juce::isPositiveAndNotGreaterThan(lane, engine.numLanes))
        return;

    // Every lock is read before the first write.
    std::array<bool, numSteps> locked{};
    for (int step = 0; step < numSteps; ++step)
        locked[(size_t)step] = params.getNormalisedValue(engine.lockStep1 + step) > 0.0f;

    const auto [first, count] = getStepWindow(params, engine);
    for (int i = 0; i < count; ++i)
    {
        // The window may start near the end, so wrapStep folds first + i back into the step range.
        const int step = wrapStep(first + i);
        if (locked[(size_t)step])
            continue;
        for (int l = 0; l < engine.numLanes; ++l)
        {
            // Lane numLanes selects every lane; any other lane writes only its matching one.
            if (lane != l && lane != engine.numLanes)
                continue;
            const auto& rule = engine.lanes[l];
            params.setValueToValueTree(rule.step1 + step, mode == 0 ? rule.draw(random) : rule.reset);
        }
    }
}

void QvRandomiseReset::dark(int mode, int lane)
{
    reseed();
    auto write = [this, mode](const StepLane& rule, int step)
    { params.setValueToValueTree(rule.step1 + step, mode == 0 ? rule.draw(random) : rule.reset); };

    const auto* lanes = getDarkLanes();
    constexpr int half = numSteps / 2;
    constexpr int allLanes = numDarkLanes * 2;
    if (lane == allLanes)
    {
        // Steps k and k + half are written together, so the draws come in a different order than
        // two single-half commands would make with the same seed.
        for (int k = 0; k < half; ++k)
            for (int l = 0; l < numDarkLanes; ++l)
            {
                write(lanes[l], k);
                write(lanes[l], k + half);
            }
    }
    else if (juce::isPositiveAndBelow(lane, allLanes))
    {
        // Lanes come in pairs: the first half of the steps, then the second.
        const auto& rule = lanes[lane / 2];
        // For example, lane 3 uses lanes[1] and starts at half, so it writes the second half of
        // the steps.
        const int first = (lane % 2) * half;
        for (int step = first; step < first + half; ++step)
            write(rule, step);
    }
}

void QvRandomiseReset::hexa(int mode)
{
    reseed();
    const auto& knobs = getHexaKnobs();
    for (int knob = 0; knob < QvParamIndex::numHexaPitchKnobs; ++knob)
        params.setValueToValueTree(knobs.step1 + knob, mode == 0 ? knobs.draw(random) : knobs.reset);
}
