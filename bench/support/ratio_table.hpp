#pragma once
// The one table `make bench` ends with: each figure as a ratio to its budget or its
// counterpart, all taken from benchmarks of the same run.
#include <benchmark/benchmark.h>

namespace tz::quarn::bench {

// Runs the benchmarks asked for on the command line as BENCHMARK_MAIN would, then prints
// the table from their results. Returns the process's exit code.
int runBenchmarksWithRatioTable(int argc, char** argv);

}  // namespace tz::quarn::bench
