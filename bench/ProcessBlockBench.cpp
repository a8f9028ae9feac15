#include <benchmark/benchmark.h>
#include "bench/BenchRig.h"
#include "bench/RealtimeBudget.h"

// processBlock per block, per engine, with modulation off (mod:0), as a new instance plays (mod:1:
// both generators running, no slot active) and with all four matrix slots active on two smoothed LFOs
// (mod:2), while the transport plays on. rt_ratio is the time per block over the block's real-time budget
// (block length / 44100 s).

static void processBlock(benchmark::State& state)
{
    const int seqType = (int)state.range(0);
    const auto modulation = (BenchRig::Modulation)state.range(1);
    const int blockSize = (int)state.range(2);

    BenchRig rig(blockSize);
    rig.randomisePatterns(1234);
    rig.selectEngine(seqType);
    rig.setModulation(modulation, seqType);

    // Past the first blocks (play head hand-over, clock reset) into steady playing.
    for (int i = 0; i < 2 * 44100 / blockSize + 1; ++i)
        rig.runBlock();

    const RealtimeBudget budget;
    for (auto _ : state)
        rig.runBlock();
    budget.report(state, blockSize);

    state.SetLabel(BenchRig::engineName(seqType));
}

BENCHMARK(processBlock)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}, {64, 512, 4096}})
    ->ArgNames({"engine", "mod", "block"})
    ->Unit(benchmark::kMicrosecond);
