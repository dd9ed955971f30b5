#include "engine/player_turn.h"

#include "display/console.h"
#include "display/course_map.h"
#include "display/speech.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "display/wording.h"
#include "engine/cards.h"
#include "engine/laser.h"
#include "engine/targets.h"
#include "platform/text/text_encoding.h"
#include "session/game_log.h"
#include "state/scoring.h"

#include <algorithm>
#include <cstdlib>

namespace zelkora {
namespace {

constexpr Int maxDurability = 100;

// Why the current player cannot act this turn, with the recovery it gets; an
// empty first line when it can act. Only the advanced game runs out of energy
// or durability.
struct LostTurn {
    Text first;
    Text second;
};

LostTurn checkAbleToAct(Context& ctx) {
    GameState& g = ctx.state;
    LostTurn lost;
    if (g.rules.ruleLevel < ruleLevel::advanced) return lost;
    TurnRecord& h = g.at(g.currentPlayer, g.turn);
    if (h.energy <= 0) {
        const Int old = h.energy;
        h.energy = static_cast<Int>(h.energy + 10);
        lost = {tr(ctx, "エネルギーが０以下です。行動できません。"_sj),
                tr(ctx, "　エネルギー回復 "_sj) + formatNumber(old) + tr(ctx, "→"_sj) +
                    formatNumber(h.energy)};
    }
    if (h.durability <= 0) {
        const Int old = h.durability;
        h.durability = static_cast<Int>(h.durability + 20);
        lost = {tr(ctx, "耐久度が０以下です。行動できません。"_sj),
                tr(ctx, "　耐久度回復 "_sj) + formatNumber(old) + tr(ctx, "→"_sj) +
                    formatNumber(h.durability)};
    }
    return lost;
}

void loseTurn(Context& ctx, const LostTurn& lost) {
    GameState& g = ctx.state;
    PlayerRecord& player = g.players[g.currentPlayer];
    ++player.tally.turnsLost;
    clearWindow(ctx);
    setColour(ctx, blinkColour(ctx, player.colour));
    showAndLog(ctx, joinWords(ctx, tr(ctx, "プレーヤー "_sj) + formatNumber(g.currentPlayer),
                              player.shortName) +
                        tr(ctx, "は"_sj));
    showAndLog(ctx, lost.first);
    showAndLog(ctx, lost.second);
    setDefaultColour(ctx);
    waitForKeyInWindow(ctx);
    movePlayer(ctx);
}

// The card choice and the card itself. False when a command was carried out
// and the turn starts again from its beginning.
bool chooseAndPlayCard(Context& ctx) {
    GameState& g = ctx.state;
    for (;;) {
        g.inputResult = inputResult::done;
        // Every choice starts from a hand in ascending order, the first hand
        // of the race too: the computer's rules take slot 8 for its fastest
        // card.
        sortHand(ctx);
        if (!isComputer(g.players[g.currentPlayer])) {
            drawCourseMap(ctx, 0);
            showHand(ctx);
        }
        resumeWindowCursor(ctx);
        chooseCard(ctx);
        if (g.inputResult == inputResult::commandCarriedOut) return false;
        if (g.inputResult == inputResult::askAgain) continue;
        playCard(ctx);
        if (g.inputResult != inputResult::askAgain) return true;
    }
}

void finishPlayedCard(Context& ctx) {
    GameState& g = ctx.state;
    movePlayer(ctx);
    computeScores(ctx);
    g.turnPhase = 1;
    carryOverTurn(ctx, afterMove);
    drawCourseMap(ctx, 0);
    announceCard(ctx);
    if (isComputer(g.players[g.currentPlayer])) speakSpeed(ctx);
    waitForKeyInWindow(ctx);
    refillCard(ctx);
}

} // namespace

void playTurn(Context& ctx) {
    GameState& g = ctx.state;
    g.fuelShortage = 0;
    g.inputResult = inputResult::done;
    for (;;) {
        g.turnPhase = 0;
        g.inputResult = inputResult::done;
        ctx.windows.currentWindow = 1;
        const LostTurn lost = checkAbleToAct(ctx);
        g.at(g.currentPlayer, g.turn).speedChange = 0;
        if (!lost.first.empty()) {
            loseTurn(ctx, lost);
            break;
        }
        if (chooseAndPlayCard(ctx)) {
            finishPlayedCard(ctx);
            break;
        }
    }
    if (g.rules.ruleLevel >= ruleLevel::beginner) checkTargets(ctx);
    g.turnPhase = 2;
}

void carryOverTurn(Context& ctx, int mode) {
    GameState& g = ctx.state;
    const int t = g.turn;
    if (mode != afterMove) {
        for (int q = 1; q <= g.playerCount; ++q) {
            const TurnRecord& before = g.at(q, t - 1);
            TurnRecord& now = g.at(q, t);
            now.speed = before.speed;
            // Where q stands if it keeps its speed; its own move overwrites it.
            now.position = before.position + before.speed;
            now.energy = before.energy;
            now.durability = before.durability;
            now.attackPoints = before.attackPoints;
            now.damagePoints = before.damagePoints;
        }
    }
    const int p = g.currentPlayer;
    const Real speed = g.at(p, t).speed;
    for (int u = t + 1; u <= g.rules.turnCount; ++u)
        g.at(p, u).position = g.at(p, u - 1).position + speed;
    computeScores(ctx);
}

void playCard(Context& ctx) {
    GameState& g = ctx.state;
    TurnRecord& h = g.at(g.currentPlayer, g.turn);
    const Card card = g.players[g.currentPlayer].hand[g.chosenCard];
    if (card.kind == "S") {
        Int value = card.value;
        // Energy pays for speed change one for one; what is left buys only
        // part of the card, in the card's direction.
        if (g.rules.ruleLevel >= ruleLevel::advanced && h.energy < std::abs(value)) {
            value = static_cast<Int>(value < 0 ? -h.energy : h.energy);
            g.fuelShortage = static_cast<Int>(-std::abs(value));
        }
        h.speedChange = value;
    } else if (card.kind == "L") {
        laserAttack(ctx);
    }
}

void movePlayer(Context& ctx) {
    GameState& g = ctx.state;
    const TurnRecord& before = g.at(g.currentPlayer, g.turn - 1);
    TurnRecord& now = g.at(g.currentPlayer, g.turn);
    now.speed = before.speed + static_cast<Real>(now.speedChange);
    // The move is the mean of the old and the new speed.
    now.position = before.position + (now.speed + before.speed) / 2.0f;
    writeLogLine(ctx, tr(ctx, " 位置"_sj) + realNumberText(before.position) + tr(ctx, "→"_sj) +
                          realNumberText(now.position));
    if (g.rules.ruleLevel >= ruleLevel::advanced)
        now.energy = static_cast<Int>(now.energy - std::abs(now.speedChange));
    now.durability = std::min(static_cast<Int>(now.durability + 10), maxDurability);
}

void announceCard(Context& ctx) {
    GameState& g = ctx.state;
    const PlayerRecord& player = g.players[g.currentPlayer];
    clearWindow(ctx);
    setColour(ctx, player.colour);
    const Text who = tr(ctx, "ﾌﾟﾚｰﾔｰ"_sj) + signedNumber(g.currentPlayer) + ":" + player.name +
                     tr(ctx, " は"_sj);
    const Text card = numberAmongWords(ctx, g.chosenCard) + tr(ctx, "／"_sj) +
                      cardName(ctx, g.currentPlayer, g.chosenCard) + tr(ctx, "を切りました "_sj);
    // The original breaks the sentence after the player. In the word order of
    // a language of Latin letters that break falls between the verb and its
    // card, so there the sentence stays on one line.
    if (writesLatin(ctx)) {
        printInWindow(ctx, 1, who + " " + card);
    } else {
        printInWindow(ctx, 1, who);
        printInWindow(ctx, 1, card);
    }
    if (g.rules.ruleLevel >= ruleLevel::advanced && g.fuelShortage < 0) {
        printInWindow(ctx, 0, tr(ctx, "燃料がたりないため 加減速 のうち"_sj));
        printInWindow(ctx, 1,
                      formatNumber(std::abs(g.fuelShortage)) + tr(ctx, "だけ有効になりました"_sj));
    }
}

} // namespace zelkora
