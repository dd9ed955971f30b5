// Cost of drawing frames in the terminal: a whole frame (start, resize,
// Ctrl+L), an unchanged frame (every key wait), and a frame with one changed
// character. The byte counts are reported as counters.
#include "platform/terminal/terminal_renderer.h"
#include "platform/text/text_encoding.h"

#include <benchmark/benchmark.h>

namespace zelkora {
namespace {

// A busy screen: text in every row, a chart on the graphics plane.
void fillScreen(TextScreen& screen, GraphicsPlane& plane) {
    for (int row = 1; row <= 24; ++row) {
        screen.locate(row, 1);
        screen.setColour(static_cast<Colour>(row % 8));
        screen.print("ゼルコラ ☆ﾐ ターン２５ SPEED 120 "_sj.cp932());
    }
    for (int x = 0; x < 640; x += 40)
        plane.line(x, 0, 639 - x, 399, x / 40 % 7 + 1);
    plane.circle(500, 200, 100, 6);
}

void BM_WholeFrame(benchmark::State& state) {
    TextScreen screen;
    GraphicsPlane plane;
    fillScreen(screen, plane);
    TerminalRenderer renderer(RendererOptions{true, true});
    std::size_t bytes = 0;
    for (auto _ : state) {
        renderer.invalidate();
        bytes = renderer.render(screen, plane, CursorRequest{}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeFrame);

void BM_UnchangedFrame(benchmark::State& state) {
    TextScreen screen;
    GraphicsPlane plane;
    fillScreen(screen, plane);
    TerminalRenderer renderer(RendererOptions{true, true});
    renderer.render(screen, plane, CursorRequest{});
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = renderer.render(screen, plane, CursorRequest{}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UnchangedFrame);

void BM_OneCharacterTyped(benchmark::State& state) {
    TextScreen screen;
    GraphicsPlane plane;
    fillScreen(screen, plane);
    TerminalRenderer renderer(RendererOptions{true, true});
    renderer.render(screen, plane, CursorRequest{});
    std::size_t bytes = 0;
    bool flip = false;
    for (auto _ : state) {
        screen.locate(25, 10);
        screen.print((flip = !flip) ? "あ"_sj.cp932() : "い"_sj.cp932());
        bytes = renderer.render(screen, plane, CursorRequest{true, 25, 12}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OneCharacterTyped);

} // namespace
} // namespace zelkora
