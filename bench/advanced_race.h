// The benchmarks' race: an advanced game of three computer players on the
// first course, with a fixed date and seed, played by the game's own flow
// and logged as a game is.
#pragma once

#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "platform/machine/machine.h"
#include "session/game_log.h"
#include "state/context.h"

#include <filesystem>

namespace zelkora::bench {

constexpr std::uint32_t raceSeed = 20261220;

struct AdvancedRace {
    AdvancedRace(FrontEnd& frontEnd, const std::filesystem::path& directory,
                 std::uint32_t seed = raceSeed)
        : clock(DateTime{2026, 12, 20, 9, 5, 7}, seed), machine(frontEnd, clock, directory) {}

    FixedClock clock;
    Machine machine;
    Context ctx{machine};

    // Plays the race to its end; the front end answers every key wait.
    void play() {
        GameState& g = ctx.state;
        initProgramDefaults(ctx);
        initNewGame(ctx);
        g.rules.ruleLevel = ruleLevel::advanced;
        g.rules.course = 1;
        g.playerCount = 3;
        for (int p = 1; p <= maxPlayers; ++p)
            g.players[p].kind = playerKind::computer;
        g.players[1].shortName = g.players[1].name.substr(0, 8);
        backupOldLog(ctx);
        openLog(ctx);
        runRace(ctx);
        closeLog(ctx);
    }
};

} // namespace zelkora::bench
