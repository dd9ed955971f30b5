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
    void showCursor(bool) override {}
};

void advancedRaces(benchmark::State& state) {
    testing::TempDirectory directory;
    AnswersEveryWait frontEnd;
    for (auto _ : state) {
        bench::AdvancedRace race(frontEnd, directory.path());
        race.play();
        benchmark::DoNotOptimize(race.ctx.state.ranking);
    }
    state.counters["races"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(advancedRaces)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelkora
