// Reading the activity log: lines through the text reader.
#include <benchmark/benchmark.h>
BENCHMARK_MAIN();
