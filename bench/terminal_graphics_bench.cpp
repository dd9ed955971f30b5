// The bytes a whole advanced race of three computer players sends to a
// terminal in each way it can show the chart: braille, kitty images under the
// text, and the whole screen as sixel. A report, not a goal.
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_screen.h"
#include "platform/terminal/terminal_renderer.h"
#include "session/game_log.h"
#include "support/game_harness.h"

#include <benchmark/benchmark.h>

namespace zelkora {
namespace {

// A cell of 10x20 pixels, a common size of today's terminals.
constexpr int cellWidth = 10, cellHeight = 20;

// Every frame the race shows, sent three ways.
class ThreeWayFrontEnd final : public FrontEnd {
  public:
    ThreeWayFrontEnd(testing::ScriptedFrontEnd& keys, const Font& font)
        : keys_(keys), compositor_(font) {}

    void present(const TextScreen& screen, const GraphicsPlane& plane) override {
        const CursorRequest cursor{false, screen.cursorRow(), screen.cursorColumn()};
        ++frames;
        braille += brailleRenderer_.render(screen, plane, cursor).size();
        kitty += kittyText_.render(screen, plane, cursor, kittyPlane_.update(plane)).size();
        compositor_.update(screen, plane, BlinkPhase::Shown);
        sixel += sixel_.update(compositor_.picture()).size();
    }
    std::optional<Key> pollKey() override { return keys_.pollKey(); }
    Key waitKey() override { return keys_.waitKey(); }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override {
        return keys_.waitKeyFor(limit);
    }
    void showCursor(bool) override {}

    std::size_t frames = 0, braille = 0, kitty = 0, sixel = 0;

  private:
    testing::ScriptedFrontEnd& keys_;
    TerminalRenderer brailleRenderer_{RendererOptions{true, true, false}};
    TerminalRenderer kittyText_{RendererOptions{true, true, true, true}};
    KittyGraphics kittyPlane_{CellPixels{cellWidth, cellHeight}};
    Compositor compositor_;
    SixelScreen sixel_{sixelLayout({80 * cellWidth, 25 * cellHeight}, defaultSixelLimit)};
};

void BM_BytesPerRaceByGraphics(benchmark::State& state) {
    const Font font = Font::installed();
    for (auto _ : state) {
        testing::TempDirectory directory;
        FixedClock clock{DateTime{2026, 12, 20, 9, 5, 7}, 20261220};
        testing::ScriptedFrontEnd keys;
        ThreeWayFrontEnd terminal(keys, font);
        Machine machine(terminal, clock, directory.path());
        Context ctx(machine);
        initProgramDefaults(ctx);
        initNewGame(ctx);
        ctx.state.rules.ruleLevel = ruleLevel::advanced;
        ctx.state.rules.course = 1;
        ctx.state.playerCount = 3;
        for (int p = 1; p <= maxPlayers; ++p)
            ctx.state.players[p].kind = playerKind::computer;
        backupOldLog(ctx);
        openLog(ctx);
        keys.press(20000);
        runRace(ctx);
        closeLog(ctx);
        state.counters["frames"] = static_cast<double>(terminal.frames);
        state.counters["braille_bytes"] = static_cast<double>(terminal.braille);
        state.counters["kitty_bytes"] = static_cast<double>(terminal.kitty);
        state.counters["sixel_bytes"] = static_cast<double>(terminal.sixel);
    }
}
BENCHMARK(BM_BytesPerRaceByGraphics)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace zelkora
