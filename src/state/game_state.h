// The one state of the game, as every part of the program reads and writes
// it. Integers are signed 16-bit, positions and speeds single-precision, texts
// CP932 bytes.
#pragma once

#include "state/table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkora {

using Int = std::int16_t;
using Real = float;
using Text = std::string; // CP932 bytes
using Colour = std::int16_t;

constexpr int maxPlayers = 3;
constexpr int handSize = 8;
constexpr int maxTargets = 8;
constexpr int maxTurns = 50;
constexpr int speechKeyCount = 18;

// The kinds of player, as PlayerRecord::kind holds them.
namespace playerKind {
inline constexpr std::string_view human = "MAN";    // at the keyboard
inline constexpr std::string_view computer = "COM"; // chooses by the computer's rules
} // namespace playerKind

// The rule levels of GameRules::ruleLevel; each plays the rules of the levels
// below it and more.
namespace ruleLevel {
constexpr Int training = 1; // speed cards only
constexpr Int beginner = 2; // targets can be taken
constexpr Int advanced = 3; // laser cards; energy and durability limit a player
} // namespace ruleLevel

// PlayerRecord::characterFileState.
namespace characterFileState {
constexpr Int none = 0;      // no file named for the slot
constexpr Int named = 1;     // a file is named and read before every game
constexpr Int notFound = -1; // the file named was not found
} // namespace characterFileState

// GameState::inputResult: how the last step of the card choice ended.
namespace inputResult {
constexpr Int done = 0;              // a card was chosen (or played)
constexpr Int commandCarriedOut = 1; // help, score or memory report: the turn starts again
constexpr Int askAgain = 2;          // invalid or cancelled: the player is asked again
} // namespace inputResult

struct Card {
    Text kind = "S"; // "S" speed, "L" laser
    Int value = 0;   // speed change -19..19; 0 for a laser
};

struct TurnRecord {
    Real position = 0;
    Real speed = 0;
    Int speedChange = 0;
    Int energy = 0;
    Int durability = 0;
    Int attackPoints = 0;
    Int damagePoints = 0;
    Int positionPoints = 0;
    Int targetPoints = 0;
    Int attackScore = 0;
    Int damagePenalty = 0;
    Int score = 0;
};

// What a race leaves to be counted beside the scores: the shots a player
// fired and those that hit, and the turns it could not act.
struct RaceTally {
    int lasersFired = 0;
    int lasersHit = 0;
    int turnsLost = 0;
};

struct PlayerRecord {
    Text name;
    Text shortName;
    Text kind{playerKind::human};
    Colour colour = 7;
    Text characterFile;
    Int characterFileState = characterFileState::none;
    Table<Text, 1, speechKeyCount> speech;
    Table<Card, 1, handSize> hand;
    Table<Int, 1, maxTargets> targetTaken;
    Table<TurnRecord, 0, maxTurns> history;
    Int rank = 0;
    RaceTally tally;
};

struct GameRules {
    Int ruleLevel = ruleLevel::training;
    Int course = 1;
    Text courseName; // one character per target
    Int turnCount = 50;
    Int goal = 0;
    Table<Int, 1, maxTargets> targets;
    Int passSpeedLimit = 10;
    Int cardValueRange = 20;
    Int maxPositionPoints = 500;
    Int pointsPerTarget = 100;
    Table<Int, 1, 3> refillThresholds;
};

struct GameState {
    GameRules rules;
    Table<PlayerRecord, 1, maxPlayers> players;
    Int playerCount = 0;
    Int currentPlayer = 1;
    Int turn = 1;
    Int gameOver = 0;
    Int chosenCard = 1;
    Int inputResult = inputResult::done;
    Int fuelShortage = 0;
    Int turnPhase = 0;
    Real passSpeed = 0;
    Int laserTarget = 0;
    Int laserEnergy = 0;
    Table<Int, 1, maxPlayers> ranking;
    Table<Int, 1, 10> sortKey;
    Table<Int, 1, 10> sortTag;
    Int fileMissing = 0;
    Int seriesLength = 1;
    Int seriesIndex = 1;
    Int menuChoice = 0;
    Text versionText;
    Text activityLabel;
    Text logFileName;
    Int logFileNumber = 0;
    Int blinkOff = 0;
    Int showComputerThinking = 0;
    Colour textColour = 7;
    Colour laserCardColour = 4;
    Colour accelCardColour = 2;
    Colour zeroCardColour = 3;
    Colour decelCardColour = 6;

    // Shorthands used everywhere: the number of targets of the course, and a
    // player's entry of the history.
    int targetCount() const { return static_cast<int>(rules.courseName.size()); }
    TurnRecord& at(int player, int turnIndex) { return players[player].history[turnIndex]; }
    const TurnRecord& at(int player, int turnIndex) const {
        return players[player].history[turnIndex];
    }
};

inline bool isComputer(const PlayerRecord& player) {
    return player.kind == playerKind::computer;
}

} // namespace zelkora
