// The one entry of the benchmark program; every bench/*.cpp adds its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
