// What an advanced race of three computer players costs the terminal: every
// frame the race shows goes through the real renderer, as the terminal front
// end sends it, and is set against repainting every cell of the same frame.
// The frame shown after a player's card redraws the whole chart; those frames
// are reported on their own, and so is the time of that redraw in the model.
#include "advanced_race.h"
#include "display/course_map.h"
#include "platform/terminal/terminal_renderer.h"
#include "support/game_harness.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace zelkora {
namespace {

using testing::ScriptedFrontEnd;
using testing::TempDirectory;

// A terminal that understands synchronized output and draws ambiguous
// characters narrow, as the common terminals do.
constexpr RendererOptions terminalOptions{true, true};

// The bytes of one frame: as sent (only what changed since the last frame)
// and as a repaint of every cell would send it.
struct FrameCost {
    std::size_t sent = 0;
    std::size_t repaint = 0;
};

// Shows the machine as the terminal front end does and takes its keys from a
// script.
class RenderingFrontEnd final : public FrontEnd {
  public:
    explicit RenderingFrontEnd(ScriptedFrontEnd& keys, bool withRepaint)
        : keys_(keys), withRepaint_(withRepaint) {}

    void present(const TextScreen& screen, const GraphicsPlane& plane) override {
        const CursorRequest cursor{cursorVisible_, screen.cursorRow(), screen.cursorColumn()};
        FrameCost cost;
        cost.sent = renderer_.render(screen, plane, cursor).size();
        if (withRepaint_) {
            repaint_.invalidate();
            cost.repaint = repaint_.render(screen, plane, cursor).size();
        }
        if (onFrame) onFrame(cost);
    }
    std::optional<Key> pollKey() override { return keys_.pollKey(); }
    Key waitKey() override { return keys_.waitKey(); }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override {
        return keys_.waitKeyFor(limit);
    }
    void showCursor(bool visible) override { cursorVisible_ = visible; }

    std::function<void(FrameCost)> onFrame;

  private:
    ScriptedFrontEnd& keys_;
    bool withRepaint_;
    bool cursorVisible_ = false;
    TerminalRenderer renderer_{terminalOptions};
    TerminalRenderer repaint_{terminalOptions};
};

struct RaceOnTerminal {
    explicit RaceOnTerminal(bool withRepaint) : terminal(keys, withRepaint) {}

    TempDirectory directory;
    ScriptedFrontEnd keys;
    RenderingFrontEnd terminal;
    bench::AdvancedRace race{terminal, directory.path()};
    Context& ctx = race.ctx;
    Machine& machine = race.machine;

    void play() {
        keys.press(20000);
        race.play();
    }
};

// The cost to the terminal of drawing the whole chart of `live` a second time
// with nothing changed: it must be nothing, or every wait after a card would
// send the chart again.
std::size_t unchangedRedrawBytes(const Context& live, const std::filesystem::path& directory) {
    FixedClock clock;
    ScriptedFrontEnd keys;
    Machine machine(keys, clock, directory);
    Context scratch(machine);
    scratch.state = live.state;
    scratch.windows = live.windows;
    scratch.map = live.map;
    TerminalRenderer renderer(terminalOptions);
    drawCourseMap(scratch, 0);
    renderer.render(machine.screen, machine.plane, CursorRequest{});
    drawCourseMap(scratch, 0);
    return renderer.render(machine.screen, machine.plane, CursorRequest{}).size();
}

struct RaceFigures {
    std::size_t frames = 0;
    std::size_t sent = 0;
    std::size_t repaint = 0;
    std::size_t fullRedraws = 0;
    std::size_t fullRedrawSent = 0;
    std::size_t fullRedrawRepaint = 0;
    std::size_t unchangedRedrawFaults = 0;
};

// Plays the race once, counting every frame. A player's card ends in a whole
// redraw of the chart followed by the announcement and a key wait, so the
// first frame of a player's turn after its card has been played is the frame
// of that redraw.
RaceFigures measureRace() {
    RaceOnTerminal race(true);
    RaceFigures f;
    int lastRedrawTurn = -1, lastRedrawPlayer = -1;
    race.terminal.onFrame = [&](FrameCost cost) {
        ++f.frames;
        f.sent += cost.sent;
        f.repaint += cost.repaint;
        const GameState& g = race.ctx.state;
        const bool afterCard = g.gameOver == 0 && g.turnPhase == 1;
        if (!afterCard || (g.turn == lastRedrawTurn && g.currentPlayer == lastRedrawPlayer)) return;
        lastRedrawTurn = g.turn;
        lastRedrawPlayer = g.currentPlayer;
        ++f.fullRedraws;
        f.fullRedrawSent += cost.sent;
        f.fullRedrawRepaint += cost.repaint;
        if (unchangedRedrawBytes(race.ctx, race.directory.path()) != 0) ++f.unchangedRedrawFaults;
    };
    race.play();
    return f;
}

double mean(std::size_t total, std::size_t count) {
    return count == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(count);
}

// The whole race through the renderer; the time is that of the race with its
// output, the counters are the bytes of one race.
void raceOutput(benchmark::State& state) {
    const RaceFigures f = measureRace();
    if (f.fullRedraws == 0) {
        state.SkipWithError("no frame after a card was found in the race");
        return;
    }
    if (f.unchangedRedrawFaults != 0) {
        state.SkipWithError("drawing the unchanged chart again sends bytes to the terminal");
        return;
    }
    for (auto _ : state) {
        RaceOnTerminal race(false);
        race.play();
        benchmark::DoNotOptimize(race.ctx.state.ranking);
    }
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["bytes"] = static_cast<double>(f.sent);
    state.counters["bytesPerFrame"] = mean(f.sent, f.frames);
    state.counters["repaintPerFrame"] = mean(f.repaint, f.frames);
    state.counters["fullRedraws"] = static_cast<double>(f.fullRedraws);
    state.counters["bytesPerFullRedraw"] = mean(f.fullRedrawSent, f.fullRedraws);
    state.counters["repaintPerFullRedraw"] = mean(f.fullRedrawRepaint, f.fullRedraws);
}
BENCHMARK(raceOutput)->Unit(benchmark::kMillisecond);

// One whole redraw of the chart in the screen model, on the chart the race
// ends with; the counters are what the terminal is sent for it.
void fullRedrawAtRaceEnd(benchmark::State& state) {
    RaceOnTerminal race(false);
    race.play();
    Machine& m = race.machine;
    TerminalRenderer renderer(terminalOptions);
    renderer.render(m.screen, m.plane, CursorRequest{});
    drawCourseMap(race.ctx, 0);
    const std::size_t fromResults = renderer.render(m.screen, m.plane, CursorRequest{}).size();
    drawCourseMap(race.ctx, 0);
    const std::size_t unchanged = renderer.render(m.screen, m.plane, CursorRequest{}).size();
    if (unchanged != 0) {
        state.SkipWithError("drawing the unchanged chart again sends bytes to the terminal");
        return;
    }
    renderer.invalidate();
    const std::size_t repaint = renderer.render(m.screen, m.plane, CursorRequest{}).size();
    for (auto _ : state) {
        drawCourseMap(race.ctx, 0);
        benchmark::DoNotOptimize(m.plane.pixel(270, 135));
    }
    state.counters["bytesFromResults"] = static_cast<double>(fromResults);
    state.counters["bytesUnchanged"] = static_cast<double>(unchanged);
    state.counters["repaint"] = static_cast<double>(repaint);
}
BENCHMARK(fullRedrawAtRaceEnd)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zelkora
