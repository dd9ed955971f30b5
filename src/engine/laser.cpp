#include "engine/laser.h"

#include "display/console.h"
#include "display/speech.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"
#include "session/game_log.h"
#include "state/rounding.h"
#include "state/scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelkora {
namespace {

constexpr Int maxShotEnergy = 50;

void cancelAttack(Context& ctx, const Text& message) {
    printInWindow(ctx, 0, message);
    waitForKeyInWindow(ctx);
    ctx.state.inputResult = inputResult::askAgain;
}

void listTargets(Context& ctx) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer;
    printInWindow(ctx, 1, tr(ctx, "どのプレーヤーを、攻撃しますか？"_sj));
    for (int p = 1; p <= g.playerCount; ++p) {
        if (p == a) continue;
        const Int d = playerDistance(ctx, a, p);
        setColour(ctx, g.players[p].colour);
        printInWindow(ctx, 0,
                      joinWords(ctx, formatNumber(p, 1), padText(g.players[p].shortName, 8)));
        printInWindow(ctx, 0, tr(ctx, " 距離"_sj) + formatNumber(d, 4));
        printInWindow(ctx, 0,
                      tr(ctx, " 攻撃成功率"_sj) + formatNumber(hitRate(d), 3) + tr(ctx, "％"_sj));
        printInWindow(ctx, 1,
                      tr(ctx, " (耐久度:"_sj) + formatNumber(g.at(p, g.turn).durability, 3) +
                          tr(ctx, "ﾎﾟｲﾝﾄ)"_sj));
        setDefaultColour(ctx);
    }
}

// The target typed by a human, or 0 for a cancel.
int askTarget(Context& ctx) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer;
    const int last = a == g.playerCount ? g.playerCount - 1 : g.playerCount;
    printInWindow(ctx, 0, "(");
    for (int p = 1; p <= g.playerCount; ++p) {
        if (p == a) continue;
        printInWindow(ctx, 0, formatNumber(p, 1));
        printInWindow(ctx, 0, p == last ? tr(ctx, " ｷｬﾝｾﾙ:[0] or [RET])"_sj) : ",");
    }
    const int target = inputNumberInWindow(ctx);
    return target < 1 || target > g.playerCount || target == a ? 0 : target;
}

// A computer player shoots at the player its choice planned, or at a random
// other player when the plan names nobody it can hit.
int computerTarget(Context& ctx) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer;
    while (g.laserTarget == a || g.laserTarget < 1 || g.laserTarget > g.playerCount)
        g.laserTarget = randomInt(ctx, 1, g.playerCount);
    return g.laserTarget;
}

// The energy typed by a human, or 0 for a cancel.
Int askEnergy(Context& ctx, Int maxEnergy) {
    printInWindow(ctx, 0, tr(ctx, "使用エネルギーは？　(1-"_sj) + formatNumber(maxEnergy));
    printInWindow(ctx, 0, tr(ctx, ") /ｷｬﾝｾﾙ:[0] or [RET])"_sj));
    const Int e = inputNumberInWindow(ctx);
    if (e >= 1 && e <= maxEnergy) return e;
    if (e != 0) printInWindow(ctx, 0, tr(ctx, "範囲外 "_sj));
    return 0;
}

Int computerEnergy(Context& ctx) {
    GameState& g = ctx.state;
    if (g.laserEnergy < 1 || g.laserEnergy > maxShotEnergy) g.laserEnergy = 10;
    return g.laserEnergy;
}

void speak(Context& ctx, int speaker, int key) {
    setColour(ctx, ctx.state.players[speaker].colour);
    showAndLog(ctx, speechLine(ctx, speaker, key));
}

Text enemyPrefix(const Context& ctx, int target) {
    return joinWords(ctx, tr(ctx, "敵ﾌﾟﾚｰﾔｰ"_sj) + signedNumber(target),
                     ctx.state.players[target].name) +
           tr(ctx, "の"_sj);
}

void hit(Context& ctx, int target, Int energy, Int durBefore) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer;
    setColour(ctx, blinkColour(ctx, 7));
    showAndLog(ctx, tr(ctx, "当たりました！！"_sj));
    speak(ctx, a, PMLASERSH);
    speak(ctx, target, PMLASERUH);
    setColour(ctx, 7);
    TurnRecord& victim = g.at(target, g.turn);
    victim.durability = static_cast<Int>(durBefore - energy);
    printInWindow(ctx, 0, enemyPrefix(ctx, target));
    printInWindow(ctx, 1,
                  tr(ctx, " 耐久度"_sj) + signedNumber(durBefore) + tr(ctx, "→"_sj) +
                      signedNumber(victim.durability) + tr(ctx, "に減少"_sj));
    if (victim.durability <= 0) {
        printInWindow(ctx, 0, enemyPrefix(ctx, target));
        printInWindow(ctx, 1, tr(ctx, " 耐久度が０を切りました"_sj));
    }
    g.at(a, g.turn).attackPoints = static_cast<Int>(g.at(a, g.turn).attackPoints + energy);
    victim.damagePoints = static_cast<Int>(victim.damagePoints + energy);
    computeScores(ctx);
}

void miss(Context& ctx, int target) {
    setColour(ctx, blinkColour(ctx, 7));
    showAndLog(ctx, tr(ctx, "はずれました..."_sj));
    speak(ctx, ctx.state.currentPlayer, PMLASERSM);
    speak(ctx, target, PMLASERUM);
    setColour(ctx, 7);
}

void fire(Context& ctx, int target, Int energy, Int rate, Int durBefore) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer;
    const int roll = static_cast<int>(std::floor(ctx.machine.random.next() * 100.0f));
    showAndLog(ctx, joinWords(ctx, tr(ctx, "レーザー攻撃"_sj) + "PL." + formatNumber(a),
                              g.players[a].shortName) +
                        tr(ctx, "→"_sj) +
                        joinWords(ctx, formatNumber(target), g.players[target].shortName));
    speak(ctx, a, PMLASERS);
    setDefaultColour(ctx);
    RaceTally& tally = g.players[a].tally;
    ++tally.lasersFired;
    if (rate >= roll) {
        ++tally.lasersHit;
        hit(ctx, target, energy, durBefore);
    } else
        miss(ctx, target);
    TurnRecord& attacker = g.at(a, g.turn);
    const Int before = attacker.energy;
    attacker.energy = static_cast<Int>(attacker.energy - energy);
    showAndLog(ctx, joinWords(ctx, tr(ctx, "PL."_sj) + formatNumber(a), g.players[a].shortName) +
                        tr(ctx, "の "_sj) + tr(ctx, "エネルギー"_sj) + signedNumber(before) +
                        tr(ctx, "→"_sj) + signedNumber(attacker.energy) + tr(ctx, "に減少"_sj));
    waitForKeyInWindow(ctx);
}

} // namespace

void laserAttack(Context& ctx) {
    GameState& g = ctx.state;
    const int a = g.currentPlayer, t = g.turn;
    g.inputResult = inputResult::done;
    const Int maxEnergy = std::min(maxShotEnergy, g.at(a, t).energy);
    if (g.playerCount == 1) {
        printInWindow(ctx, 1, tr(ctx, "これは、他のプレーヤーを、攻撃するカードです"_sj));
        printInWindow(ctx, 1,
                      tr(ctx, "プレーヤーは、あなた一人なので、このカードは無効です！！"_sj));
        return;
    }
    clearWindow(ctx);
    const bool human = !isComputer(g.players[a]);
    if (human) listTargets(ctx);
    const int target = human ? askTarget(ctx) : computerTarget(ctx);
    if (target == 0) {
        cancelAttack(ctx, tr(ctx, "キャンセルします HITANY"_sj));
        return;
    }
    if (human)
        showAndLog(ctx, tr(ctx, "プレイヤー"_sj) + signedNumber(target) +
                            tr(ctx, "をレーザーで攻撃します"_sj));
    const Int rate = hitRate(playerDistance(ctx, a, target));
    const Int durBefore = g.at(target, t).durability;
    const Int energy = human ? askEnergy(ctx, maxEnergy) : computerEnergy(ctx);
    if (energy == 0) {
        cancelAttack(ctx, tr(ctx, "ｷｬﾝｾﾙします ▼"_sj));
        return;
    }
    // The shot drains the target's energy whether it hits or not, counted
    // from where the target stood at the end of the last turn.
    g.at(target, t).energy = static_cast<Int>(g.at(target, t - 1).energy - energy);
    printInWindow(ctx, 1, " ");
    clearWindow(ctx);
    fire(ctx, target, energy, rate, durBefore);
}

} // namespace zelkora
