#pragma once

#include <benchmark/benchmark.h>
#include <chrono>

/** Times a benchmark's loop and reports its "rt_ratio": the wall time of one iteration over the real-time
    budget of a block (block length / 44100 s). 0.002 (printed 2m) is 0.2 % of the budget.

    Start it right before the loop and call report right after it.
*/
class RealtimeBudget
{
public:
    RealtimeBudget() noexcept;

    void report(benchmark::State& state, int blockSamples) const;

private:
    std::chrono::steady_clock::time_point start;
};
