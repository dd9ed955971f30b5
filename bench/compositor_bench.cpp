// The composed 640x400 picture of a chart in the middle of an advanced race
// of three players: once from nothing, and kept up to date after one line of
// text changed, after nothing changed, and after a turn of the blink phase.
#include "display/course_map.h"
#include "platform/picture/compositor.h"
#include "platform/picture/png_file.h"
#include "support/chart_race.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace zelkora;

struct MidRace {
    MidRace() {
        testing::setUpMidRace(h.ctx);
        drawCourseMap(h.ctx, 0);
    }
    testing::GameHarness h;
    Font font = Font::installed();
};

void composeWholePicture(benchmark::State& state) {
    MidRace race;
    Picture picture;
    for (auto _ : state) {
        composePicture(picture, race.h.machine.screen, race.h.machine.plane, race.font,
                       BlinkPhase::Shown);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(composeWholePicture)->Unit(benchmark::kMicrosecond);

void updateAfterOneLineOfText(benchmark::State& state) {
    MidRace race;
    Compositor compositor(race.font);
    TextScreen& screen = race.h.machine.screen;
    compositor.update(screen, race.h.machine.plane, BlinkPhase::Shown);
    int n = 0;
    for (auto _ : state) {
        screen.locate(20, 4);
        screen.print(++n % 2 ? "ABCDEFGHIJ" : "abcdefghij");
        benchmark::DoNotOptimize(
            compositor.update(screen, race.h.machine.plane, BlinkPhase::Shown));
    }
}
BENCHMARK(updateAfterOneLineOfText)->Unit(benchmark::kMicrosecond);

void updateWithNothingChanged(benchmark::State& state) {
    MidRace race;
    Compositor compositor(race.font);
    compositor.update(race.h.machine.screen, race.h.machine.plane, BlinkPhase::Shown);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compositor.update(race.h.machine.screen, race.h.machine.plane, BlinkPhase::Shown));
}
BENCHMARK(updateWithNothingChanged)->Unit(benchmark::kMicrosecond);

void updateAtABlinkTurn(benchmark::State& state) {
    MidRace race;
    Compositor compositor(race.font);
    BlinkPhase phase = BlinkPhase::Shown;
    for (auto _ : state) {
        phase = phase == BlinkPhase::Shown ? BlinkPhase::Hidden : BlinkPhase::Shown;
        benchmark::DoNotOptimize(
            compositor.update(race.h.machine.screen, race.h.machine.plane, phase));
    }
}
BENCHMARK(updateAtABlinkTurn)->Unit(benchmark::kMicrosecond);

void readTheFont(benchmark::State& state) {
    for (auto _ : state) {
        Font font = Font::installed();
        benchmark::DoNotOptimize(font.single('A').rows.data());
    }
}
BENCHMARK(readTheFont)->Unit(benchmark::kMillisecond);

void writeAScreenshot(benchmark::State& state) {
    MidRace race;
    Picture picture;
    composePicture(picture, race.h.machine.screen, race.h.machine.plane, race.font,
                   BlinkPhase::Shown);
    std::filesystem::path file = race.h.directory.path() / "shot.png";
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(writePng(file, picture, 1, error));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(writeAScreenshot)->Unit(benchmark::kMillisecond);

} // namespace
