// One full redraw of the race chart in the screen model, in the middle of an
// advanced race of three players.
#include "display/course_map.h"
#include "display/race_fixture.h"

#include <benchmark/benchmark.h>

namespace {

void fullRedrawMidRace(benchmark::State& state) {
    zelkora::testing::GameHarness h;
    zelkora::testing::setUpMidRace(h.ctx);
    for (auto _ : state) {
        zelkora::drawCourseMap(h.ctx, 0);
        benchmark::DoNotOptimize(h.machine.plane.pixel(270, 135));
    }
}
BENCHMARK(fullRedrawMidRace)->Unit(benchmark::kMicrosecond);

} // namespace
