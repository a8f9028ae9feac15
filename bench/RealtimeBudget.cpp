/*
 * Reports the wall time per loop iteration, measured from construction, over one block's real-time
 * budget as rt_ratio.
 */
#include "bench/RealtimeBudget.h"
#include "bench/BenchRig.h"

RealtimeBudget::RealtimeBudget() noexcept
    : start(std::chrono::steady_clock::now())
{
}

void RealtimeBudget::report(benchmark::State& state, int blockSamples) const
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // With no iterations the counter is left unset rather than dividing by zero.
    if (state.iterations() > 0)
        state.counters["rt_ratio"] =
            elapsed.count() / (double)state.iterations() / BenchRig::budgetSeconds(blockSamples);
}
