// Whole advanced races of three computer players as the simulator plays
// them: headless, every screen drawn into the screen model, the log kept in
// memory. Races a second on one core, and with the simulator's own threads
// on K cores (compare the rate of K threads with K times that of one).
#include "program/race_simulator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelkora;

SimulationRequest advancedRaces(long races, int jobs) {
    SimulationRequest request;
    request.races = races;
    request.jobs = jobs;
    request.game = 4;
    request.seed = 2026;
    request.gameArguments = {"-N3"};
    return request;
}

void oneAdvancedRace(benchmark::State& state) {
    const SimulationRequest request = advancedRaces(1, 1);
    const std::vector<std::string> answers = raceAnswers(request);
    long race = 0;
    for (auto _ : state) {
        RaceResult result = simulateRace(request, ++race, answers);
        benchmark::DoNotOptimize(result.players.data());
        if (!result.finished) state.SkipWithError("the race did not finish");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(oneAdvancedRace)->Unit(benchmark::kMillisecond);

// Each iteration plays a batch of races on range(0) threads.
void simulatedRaces(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const SimulationRequest request = advancedRaces(40L * jobs, jobs);
    for (auto _ : state) {
        std::string error;
        long played = 0;
        bool ok = simulateRaces(
            request, [&](const RaceResult&) { return ++played > 0; }, [](long) { return true; },
            error);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(played);
    }
    state.SetItemsProcessed(state.iterations() * request.races);
}
BENCHMARK(simulatedRaces)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
