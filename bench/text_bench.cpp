// One use of a text of the game: a literal shown in the run's language.
#include "platform/text/catalog.h"
#include "state/context.h"
#include "support/game_harness.h"

#include <benchmark/benchmark.h>

using namespace zelkora;

namespace {

void textInLanguage(benchmark::State& state, const char* language) {
    testing::GameHarness h;
    h.ctx.catalog = Catalog::builtIn(language);
    for (auto _ : state) {
        const std::string& text = tr(h.ctx, "ゲームを選んでください(^^)"_sj);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK_CAPTURE(textInLanguage, japanese, "ja");
BENCHMARK_CAPTURE(textInLanguage, english, "en");

} // namespace
