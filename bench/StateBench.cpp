#include <benchmark/benchmark.h>
#include "bench/BenchRig.h"
#include "bench/RealtimeBudget.h"

// Saving and loading the host state with every parameter away from its default and all 60 stored
// patterns (12 per engine) filled. rt_ratio relates the time to the budget of a 512-sample block, as a
// measure of what a host would lose if it asked for the state on its audio thread.

namespace
{
constexpr int numPatterns = 12;

/** A rig whose parameters and 60 stored patterns all hold random values. */
void fillState(BenchRig& rig)
{
    auto& processor = rig.processor;
    const int snapshotIndex = QvParamBase::patternSnapshotIndex;

    // Each recall stores the live values into the pattern being left; fill each pattern, then move on.
    for (int pattern = 0; pattern < numPatterns; ++pattern)
    {
        rig.randomisePatterns(100 + pattern);
        processor.getValueTreeState()->copyState(); // brings the tree up to date with the parameters
        processor.setValueToValueTree(snapshotIndex,
                                      (float)((pattern + 1) % numPatterns) / (numPatterns - 1));
    }

    juce::Random random(99);
    for (int i = 0; i < QvParamBase::numParams; ++i)
        if (i != snapshotIndex)
            processor.getValueTreeState()
                ->getParameter(processor.getParamID(i))
                ->setValueNotifyingHost(random.nextFloat());
    processor.getValueTreeState()->copyState();
}

void report(benchmark::State& state, const RealtimeBudget& budget, const juce::MemoryBlock& data)
{
    budget.report(state, 512);
    state.counters["bytes"] = (double)data.getSize();
}
} // namespace

static void stateSave(benchmark::State& state)
{
    BenchRig rig(512);
    fillState(rig);
    juce::MemoryBlock data;
    const RealtimeBudget budget;
    for (auto _ : state)
    {
        data.reset();
        rig.processor.getStateInformation(data);
        benchmark::DoNotOptimize(data.getData());
    }
    report(state, budget, data);
}
BENCHMARK(stateSave)->Unit(benchmark::kMillisecond);

static void stateLoad(benchmark::State& state)
{
    juce::MemoryBlock data;
    {
        BenchRig source(512);
        fillState(source);
        source.processor.getStateInformation(data);
    }

    BenchRig rig(512);
    const RealtimeBudget budget;
    for (auto _ : state)
        rig.processor.setStateInformation(data.getData(), (int)data.getSize());
    report(state, budget, data);
}
BENCHMARK(stateLoad)->Unit(benchmark::kMillisecond);

// Recalling a stored pattern, as a key-control note or the editor does (message thread).
static void patternRecall(benchmark::State& state)
{
    BenchRig rig(512);
    fillState(rig);
    int pattern = 0;
    const RealtimeBudget budget;
    for (auto _ : state)
    {
        pattern = (pattern + 1) % numPatterns;
        rig.processor.setValueToValueTree(QvParamBase::patternSnapshotIndex,
                                          (float)pattern / (numPatterns - 1));
    }
    budget.report(state, 512);
}
BENCHMARK(patternRecall)->Unit(benchmark::kMillisecond);
