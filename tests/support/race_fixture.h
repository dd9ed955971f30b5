// A race set up in-process for the rules tests: program defaults, a new game,
// the chosen rules and course, an open game log, and turn 1 carried over from
// the start.
#pragma once

#include "engine/new_game.h"
#include "engine/player_turn.h"
#include "session/game_log.h"
#include "state/context.h"
#include "support/game_harness.h"

#include <string>
#include <vector>

namespace zelkora::testing {

// The rule levels by their names, as the rules tests write them.
using ruleLevel::advanced;
using ruleLevel::beginner;
using ruleLevel::training;
enum CourseNumber : int { targetCourse = 1, perfectCourse = 2, fxxCourse = 3 };

struct RaceFixture {
    explicit RaceFixture(int ruleLevel, int course = targetCourse, int players = 1,
                         std::uint32_t seed = 12345)
        : h(seed), ctx(h.ctx), g(h.ctx.state) {
        initProgramDefaults(ctx);
        initNewGame(ctx);
        backupOldLog(ctx);
        openLog(ctx);
        g.rules.ruleLevel = static_cast<Int>(ruleLevel);
        g.rules.course = static_cast<Int>(course);
        g.playerCount = static_cast<Int>(players);
        setCourse(ctx);
        startRace(ctx);
        g.turn = 1;
        g.currentPlayer = 1;
        carryOverTurn(ctx, 0);
    }

    // Puts player p where it stood at the end of the last turn, and carries
    // that over into the current turn.
    void standAt(int p, Real position, Real speed) {
        TurnRecord& before = g.at(p, g.turn - 1);
        before.position = position;
        before.speed = speed;
        const Int current = g.currentPlayer;
        g.currentPlayer = 1;
        carryOverTurn(ctx, 0);
        g.currentPlayer = current;
    }

    // A hand of eight copies of one card: whatever slot is typed plays it.
    void holdOnly(int p, Card card) { g.players[p].hand.fill(card); }

    bool onScreen(const std::string& utf8Text) const {
        return h.screenText().find(utf8Text) != std::string::npos;
    }

    // Key presses that also keep the screen as it stood at each wait, for
    // messages that a full window has paged away since.
    void pressRecording(int times = 1) {
        for (int i = 0; i < times; ++i)
            h.keys.check([this] { transcript += h.screenText(); }).press();
    }
    bool seen(const std::string& utf8Text) const {
        return transcript.find(utf8Text) != std::string::npos || onScreen(utf8Text);
    }

    // The lines written to the game log so far.
    std::vector<std::string> logLines() {
        closeLog(ctx);
        std::vector<std::string> lines = h.fileLines("ZELKORA.LOG");
        openLog(ctx);
        return lines;
    }

    GameHarness h;
    std::string transcript;
    Context& ctx;
    GameState& g;
};

inline Card speedCard(int value) {
    return Card{"S", static_cast<Int>(value)};
}
inline Card laserCard() {
    return Card{"L", 0};
}

} // namespace zelkora::testing
