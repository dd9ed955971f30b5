#include "engine/game_flow.h"

#include "display/console.h"
#include "display/course_map.h"
#include "display/results.h"
#include "display/speech.h"
#include "display/text_format.h"
#include "display/title_screens.h"
#include "engine/new_game.h"
#include "engine/player_turn.h"
#include "platform/text/text_encoding.h"
#include "session/character_file.h"
#include "session/command_line.h"
#include "session/game_log.h"
#include "session/game_selection.h"

namespace zelkora {
namespace {

void prepareGame(Context& ctx) {
    GameState& g = ctx.state;
    initNewGame(ctx);
    applyCommandLine(ctx);
    for (int p = 1; p <= maxPlayers; ++p)
        if (g.players[p].characterFileState == characterFileState::named) loadCharacterFile(ctx, p);
    showTitle(ctx);
    clearScreen(ctx);
    printLine(ctx);
    selectGame(ctx);
    backupOldLog(ctx);
    openLog(ctx);
    announce(ctx.events.gameBegun, ctx);
    greetPlayers(ctx);
    writeLogLine(ctx,
                 tr(ctx, "☆☆ぴりらかゼルコラ  "_sj) + g.versionText + tr(ctx, " ゲームログ☆☆"_sj));
    writeLogLine(ctx, logDateLine(ctx.machine.clock().now()));
}

void playOneTurn(Context& ctx) {
    GameState& g = ctx.state;
    g.currentPlayer = 1;
    writeLogLine(ctx, " ");
    writeLogLine(ctx, tr(ctx, "   --- ﾀｰﾝ "_sj) + signedNumber(g.turn) + "---");
    carryOverTurn(ctx, 0);
    for (g.currentPlayer = 1; g.currentPlayer <= g.playerCount; ++g.currentPlayer) {
        writeLogLine(ctx, "  - PLAYER/" + signedNumber(g.currentPlayer) + ":" +
                              g.players[g.currentPlayer].name + "-");
        playTurn(ctx);
    }
    g.currentPlayer = 3;
    closeLog(ctx);
    openLog(ctx);
    g.activityLabel = "MAINLOOP0";
    takeInterrupt(ctx);
}

} // namespace

void runRace(Context& ctx) {
    GameState& g = ctx.state;
    g.gameOver = 0;
    setCourse(ctx);
    startRace(ctx);
    drawCourseMap(ctx, 0);
    while (g.turn <= g.rules.turnCount) {
        playOneTurn(ctx);
        ++g.turn;
    }
    g.turn = g.rules.turnCount;
    g.gameOver = 1;
    drawCourseMap(ctx, 0);
    showResults(ctx);
    announce(ctx.events.raceFinished, ctx);
}

namespace {

// From the title to the end of the chosen game's series of races.
void playGame(Context& ctx) {
    GameState& g = ctx.state;
    prepareGame(ctx);
    while (g.seriesIndex <= g.seriesLength) {
        runRace(ctx);
        ++g.seriesIndex;
    }
    closeLog(ctx);
    announce(ctx.events.gameEnded, ctx);
}

// Runs `steps` until the program ends; a front end whose keys ran out ends
// it as a quit does.
template <typename Steps> ProgramEnd runUntilEnd(Context& ctx, Steps steps) {
    try {
        initProgramDefaults(ctx);
        steps();
    } catch (const ProgramEnd& end) {
        ctx.machine.present();
        return end;
    } catch (const KeysEnded&) {
        closeAllFiles(ctx);
        ctx.machine.present();
        return ProgramEnd{};
    }
    closeAllFiles(ctx);
    return ProgramEnd{};
}

} // namespace

ProgramEnd runProgram(Context& ctx) {
    return runUntilEnd(ctx, [&ctx] {
        GameState& g = ctx.state;
        for (;;) {
            playGame(ctx);
            if (!isComputer(g.players[g.currentPlayer])) waitForKey(ctx);
        }
    });
}

ProgramEnd runOneGame(Context& ctx) {
    return runUntilEnd(ctx, [&ctx] { playGame(ctx); });
}

} // namespace zelkora
