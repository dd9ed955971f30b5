// One full redraw of the race chart in the screen model, in the middle of an
// advanced race of three players, and the terminal frame that shows it.
#include "display/course_map.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/terminal_renderer.h"
#include "support/chart_race.h"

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

// The renderer's work for the frame after a whole redraw of the chart: every
// cell of the chart was drawn again, though nothing looks different.
void frameAfterFullRedraw(benchmark::State& state) {
    zelkora::testing::GameHarness h;
    zelkora::testing::setUpMidRace(h.ctx);
    zelkora::TerminalRenderer renderer(zelkora::RendererOptions{true, true});
    zelkora::drawCourseMap(h.ctx, 0);
    renderer.render(h.machine.screen, h.machine.plane, {});
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zelkora::drawCourseMap(h.ctx, 0);
        state.ResumeTiming();
        bytes = renderer.render(h.machine.screen, h.machine.plane, {}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(frameAfterFullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

// The kitty images for the frame after a whole redraw of the chart, and for
// a frame where one point of it changed.
void kittyAfterFullRedraw(benchmark::State& state) {
    zelkora::testing::GameHarness h;
    zelkora::testing::setUpMidRace(h.ctx);
    zelkora::KittyGraphics kitty(zelkora::CellPixels{10, 20});
    zelkora::drawCourseMap(h.ctx, 0);
    kitty.update(h.machine.plane);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zelkora::drawCourseMap(h.ctx, 0);
        state.ResumeTiming();
        bytes = kitty.update(h.machine.plane).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(kittyAfterFullRedraw)->Unit(benchmark::kMicrosecond);

void kittyAfterOnePoint(benchmark::State& state) {
    zelkora::testing::GameHarness h;
    zelkora::testing::setUpMidRace(h.ctx);
    zelkora::KittyGraphics kitty(zelkora::CellPixels{10, 20});
    zelkora::drawCourseMap(h.ctx, 0);
    kitty.update(h.machine.plane);
    std::size_t bytes = 0;
    int colour = 0;
    for (auto _ : state) {
        h.machine.plane.point(600, 390, colour = 7 - colour);
        bytes = kitty.update(h.machine.plane).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(kittyAfterOnePoint)->Unit(benchmark::kMicrosecond);
