#pragma once

// What the benchmark programs report, in one form: medians of timed runs and heap allocations per
// iteration as a Google Benchmark counter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace Tollgrove::Bench {

/// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// Adds `allocations` (counted over the whole loop) as the average per iteration, under `counter`.
inline void ReportAllocations(benchmark::State& state, long allocations, const char* counter) {
    state.counters[counter] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace Tollgrove::Bench
