// The one entry point of every benchmark of the game.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
