#include <benchmark/benchmark.h>
#include "bench/BenchRig.h"
#include "bench/RealtimeBudget.h"

// The intake of one parameter change, as a host's automation makes it (setValueNotifyingHost: the
// framework's listeners, the processor and the engine), for a few representative parameters and for
// every parameter in turn. rt_ratio relates the time per change to the budget of a 512-sample block.

namespace
{
const char* const representativeIds[] = {"acid_pitch_step1", "hexa_prob1", "global_swing", "mod_lfo2_rate",
                                         "modmatrix4_target_seqe"};
constexpr int numRepresentative = (int)(sizeof(representativeIds) / sizeof(representativeIds[0]));
constexpr int everyParameter = numRepresentative;
} // namespace

static void parameterIntake(benchmark::State& state)
{
    BenchRig rig(512);
    rig.runBlock();
    auto* tree = rig.processor.getValueTreeState();

    std::vector<juce::RangedAudioParameter*> params;
    if (state.range(0) == everyParameter)
    {
        // The pattern recall behind "pattern_snapshot" is an editor action, timed with the state below.
        for (int i = 0; i < QvParamBase::numParams; ++i)
            if (rig.processor.getParamID(i) != "pattern_snapshot")
                params.push_back(tree->getParameter(rig.processor.getParamID(i)));
        state.SetLabel("every parameter in turn");
    }
    else
    {
        params.push_back(tree->getParameter(representativeIds[state.range(0)]));
        state.SetLabel(representativeIds[state.range(0)]);
    }

    // Alternate between two values so every call is a real change that reaches the listeners.
    size_t next = 0;
    bool high = false;
    const RealtimeBudget budget;
    for (auto _ : state)
    {
        params[next]->setValueNotifyingHost(high ? 0.75f : 0.25f);
        if (++next == params.size())
        {
            next = 0;
            high = !high;
        }
        else if (params.size() == 1)
            high = !high;
    }
    budget.report(state, 512);
}
BENCHMARK(parameterIntake)->DenseRange(0, everyParameter)->ArgName("param");

static void engineParameterIntake(benchmark::State& state)
{
    BenchRig rig(512);
    rig.runBlock();
    const juce::String id(representativeIds[state.range(0)]);
    bool high = false;
    const RealtimeBudget budget;
    for (auto _ : state)
    {
        rig.processor.getEngine().parameterChanged(id, high ? 0.75f : 0.25f);
        high = !high;
    }
    state.SetLabel(id.toStdString());
    budget.report(state, 512);
}
BENCHMARK(engineParameterIntake)->DenseRange(0, numRepresentative - 1)->ArgName("param");
