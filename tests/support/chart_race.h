// Races set up directly in the game state for the chart tests and benchmarks:
// the course and players of a chosen game, and tracks given move by move.
#pragma once

#include "engine/new_game.h"
#include "state/context.h"
#include "support/game_harness.h"

#include <initializer_list>

namespace zelkora::testing {

// A race of `players` players on the course of `ruleLevel` and `course`, at
// turn 1 before the first card, every player at the start.
inline void setUpRace(Context& ctx, int ruleLevel, int course, int players) {
    initProgramDefaults(ctx);
    initNewGame(ctx);
    GameState& g = ctx.state;
    g.rules.ruleLevel = static_cast<Int>(ruleLevel);
    g.rules.course = static_cast<Int>(course);
    g.playerCount = static_cast<Int>(players);
    const char* shortNames[] = {"あなた", "ぺるね", "ｺﾞﾝﾀ"};
    for (int p = 1; p <= maxPlayers; ++p)
        g.players[p].shortName = sj(shortNames[p - 1]);
    setCourse(ctx);
    startRace(ctx);
    g.turn = 1;
    g.currentPlayer = 1;
    g.turnPhase = 0;
    ctx.map = MapState{};
}

// Player p's positions in entries 0, 1, 2, ...; every later entry keeps the
// last step as its forecast, as the move of a turn leaves it.
inline void setTrack(GameState& g, int p, std::initializer_list<Real> positions) {
    int t = 0;
    for (Real position : positions) {
        g.at(p, t).position = position;
        g.at(p, t).speed = t == 0 ? 0 : position - g.at(p, t - 1).position;
        ++t;
    }
    for (int u = t; u <= g.rules.turnCount; ++u) {
        g.at(p, u) = g.at(p, u - 1);
        g.at(p, u).position = g.at(p, u - 1).position + g.at(p, u - 1).speed;
    }
}

// An advanced game of three players in turn 12, the second player having just
// played its card: every kind of track item is on the chart.
inline void setUpMidRace(Context& ctx) {
    setUpRace(ctx, 3, 1, 3);
    GameState& g = ctx.state;
    setTrack(g, 1, {0, 5, 14, 26, 41, 57, 75, 94, 112, 131, 151, 170, 187});
    setTrack(g, 2, {0, 9, 20, 33, 45, 58, 70, 83, 97, 112, 128, 145, 163});
    setTrack(g, 3, {0, 4, 12, 21, 33, 46, 60, 75, 90, 104, 118, 133});
    g.turn = 12;
    g.currentPlayer = 2;
    g.turnPhase = 1;
    const Int scores[] = {0, 232, 210, 175};
    for (int p = 1; p <= 3; ++p) {
        TurnRecord& h = g.at(p, g.turn);
        h.score = scores[p];
        h.durability = static_cast<Int>(100 - 10 * p);
        h.energy = static_cast<Int>(180 - 20 * p);
    }
    g.players[2].targetTaken[1] = 1;
}

// The pixels of colour c in a rectangle of the plane, edges included.
inline int countColour(const GameHarness& h, int c, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            n += h.pixel(x, y) == c;
    return n;
}

} // namespace zelkora::testing
