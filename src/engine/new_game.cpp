#include "engine/new_game.h"

#include "display/console.h"
#include "display/text_windows.h"
#include "session/characters.h"
#include "session/command_line.h"
#include "session/errors.h"
#include "state/courses.h"

#include <cmath>

namespace zelkora {

void initProgramDefaults(Context& ctx) {
    GameState& g = ctx.state;
    g.textColour = 7;
    g.laserCardColour = 4;
    g.accelCardColour = 2;
    g.zeroCardColour = 3;
    g.decelCardColour = 6;
    // The interruption key is always on: the machine marks every Ctrl+C.
    installErrorHandler(ctx);
    seedRandomSource(ctx);
    clearScreen(ctx);
    const Colour markerColours[] = {2, 5, 3};
    for (int p = 1; p <= maxPlayers; ++p)
        g.players[p].colour = markerColours[p - 1];
    g.currentPlayer = 1;
    g.rules.turnCount = 50;
    g.logFileName = "LOGFILE";
    g.showComputerThinking = 0;
    initWindowTable(ctx);
    initCharacters(ctx);
}

void initNewGame(Context& ctx) {
    GameState& g = ctx.state;
    for (int p = 1; p <= maxPlayers; ++p)
        g.players[p].kind = p == 1 ? playerKind::human : playerKind::computer;
    g.rules.cardValueRange = 20;
    g.rules.maxPositionPoints = 500;
    g.rules.pointsPerTarget = 100;
    g.rules.passSpeedLimit = 10;
    // The first hand: speed cards 0 to 9 only.
    for (int p = 1; p <= maxPlayers; ++p)
        for (Card& card : g.players[p].hand)
            card = Card{"S", static_cast<Int>(std::trunc(ctx.machine.random.next() *
                                                         g.rules.cardValueRange / 2))};
    for (int p = 1; p <= maxPlayers; ++p) {
        PlayerRecord& player = g.players[p];
        for (TurnRecord& h : player.history) {
            h.position = 0;
            h.speed = 0;
            h.speedChange = 0;
            h.energy = 0;
        }
        player.targetTaken.fill(0);
    }
    g.rules.targets.fill(0);
    g.turn = 1;
    g.rules.courseName = "DUMMY";
}

void setCourse(Context& ctx) {
    GameRules& rules = ctx.state.rules;
    const Course& course = courseEntry(rules.course);
    rules.goal = static_cast<Int>(course.goal);
    rules.turnCount = static_cast<Int>(course.turnCount);
    rules.courseName = std::string(course.name);
    for (int i = 1; i <= static_cast<int>(course.name.size()); ++i)
        rules.targets[i] = static_cast<Int>(course.targets[static_cast<std::size_t>(i - 1)]);
}

void startRace(Context& ctx) {
    GameState& g = ctx.state;
    for (int p = 1; p <= maxPlayers; ++p) {
        TurnRecord& start = g.at(p, 0);
        start.durability = 100;
        start.energy = static_cast<Int>(10 * g.rules.turnCount);
        start.attackPoints = 0;
        start.damagePoints = 0;
        g.players[p].tally = {};
    }
}

} // namespace zelkora
