// Whole advanced races of three computer players on one core: the game draws
// everything into the screen model, and a front end that shows nothing
// answers every key wait at once. The rate is races a second.
#include "advanced_race.h"
#include "support/game_harness.h"

#include <benchmark/benchmark.h>

namespace zelkora {
namespace {

class AnswersEveryWait final : public FrontEnd {
  public:
    void present(const TextScreen&, const GraphicsPlane&) override {}
    std::optional<Key> pollKey() override { return std::nullopt; }
    Key waitKey() override { return Key::character(" "); }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override { return waitKey(); }
    void showCursor(bool) override {}
};

// The log is written, and made sure on the disk, at every turn as in a
// game; in memory that costs the race only the system calls.
std::filesystem::path memoryDisk() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                         : std::filesystem::temp_directory_path();
}

void playRaces(benchmark::State& state, bool logInMemory) {
    testing::TempDirectory directory(memoryDisk());
    AnswersEveryWait frontEnd;
    for (auto _ : state) {
        bench::AdvancedRace race(frontEnd, directory.path());
        if (logInMemory) race.machine.files.keepWrittenFilesInMemory();
        race.play();
        benchmark::DoNotOptimize(race.ctx.state.ranking);
    }
    state.counters["races"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void advancedRaces(benchmark::State& state) {
    playRaces(state, false);
}
BENCHMARK(advancedRaces)->Unit(benchmark::kMillisecond);

// The same races with the log kept in memory, as the simulator keeps it: the
// game's own work, without the system's part in writing, closing and making
// sure of the log at every turn.
void advancedRacesLogInMemory(benchmark::State& state) {
    playRaces(state, true);
}
BENCHMARK(advancedRacesLogInMemory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelkora
