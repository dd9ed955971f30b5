#include "players/computer_choice.h"

#include "display/console.h"
#include "display/text_windows.h"
#include "platform/text/text_encoding.h"
#include "state/laser_odds.h"
#include "state/rounding.h"
#include "state/scoring.h"

#include <algorithm>

namespace zelkora {
namespace {

const PlayerRecord& decider(const Context& ctx) {
    return ctx.state.players[ctx.state.currentPlayer];
}

const TurnRecord& deciderNow(const Context& ctx) {
    return ctx.state.at(ctx.state.currentPlayer, ctx.state.turn);
}

// Ranks every player by the chance of hitting it; the decider itself ranks
// last with -1. Among equal chances the lower player number stays in front.
void rankLaserTargets(Context& ctx) {
    GameState& g = ctx.state;
    for (int p = 1; p <= g.playerCount; ++p) {
        g.sortTag[p] = static_cast<Int>(p);
        g.sortKey[p] =
            p == g.currentPlayer ? Int{-1} : hitRate(playerDistance(ctx, g.currentPlayer, p));
    }
    sortKeys(ctx, g.playerCount, -2);
}

// How much the chance of a hit is worth spending on.
int hitFactor(Context& ctx, int bestRate) {
    struct Row {
        bool applies;
        Text thought;
        int factor;
    };
    const Row rows[] = {
        {bestRate == 100, tr(ctx, "ぜったいあたりそうだな"_sj), 10},
        {bestRate >= 80, tr(ctx, "ずいぶんあたりそうだな"_sj), 8},
        {bestRate >= 50, tr(ctx, "わりとあたりそうだな"_sj), 4},
        {bestRate > 24, tr(ctx, "うまくイケばあたるかな"_sj), 2},
        {true, tr(ctx, "あまりあたりそうにないな"_sj), 1},
    };
    for (const Row& row : rows)
        if (row.applies) {
            echoThinking(ctx, row.thought);
            return row.factor;
        }
    return 1;
}

// How much energy the rest of the race can spare. The base factor is 5 for
// every character; a short supply scales it down (2.5 and 1.5 both round to 2).
int energyFactor(Context& ctx, int energy) {
    const GameState& g = ctx.state;
    int turnsLeft = std::max(g.rules.turnCount - g.turn + 1, 1);
    auto perTurn =
        static_cast<int>(roundHalfEven(static_cast<Real>(energy) / static_cast<Real>(turnsLeft)));
    Text supply = tr(ctx, "ふつう"_sj);
    int factor = 4;
    if (perTurn >= 12) {
        supply = tr(ctx, "あまってる"_sj);
        factor = 5;
    } else if (perTurn < 5) {
        supply = tr(ctx, "とってもたりない"_sj);
        factor = 2;
    } else if (perTurn <= 8) {
        supply = tr(ctx, "たりない"_sj);
        factor = 2;
    }
    echoThinking(ctx, tr(ctx, "えねるぎーは"_sj) + supply);
    return factor;
}

void chooseLaserShot(Context& ctx) {
    GameState& g = ctx.state;
    echoThinking(ctx, tr(ctx, "れーざーの カードが あるな"_sj));
    rankLaserTargets(ctx);
    int bestRate = g.sortKey[1];
    int bestTarget = g.sortTag[1];
    int f = hitFactor(ctx, bestRate);
    echoThinking(ctx, tr(ctx, "れーざー うっちゃうぞ"_sj));
    int energy = deciderNow(ctx).energy;
    int planned = std::min(energyFactor(ctx, energy) * f, 50);
    if (energy < planned) planned = energy;
    g.laserEnergy = static_cast<Int>(planned);
    g.laserTarget = static_cast<Int>(bestTarget);
    g.chosenCard = static_cast<Int>(firstLaserSlot(ctx));
}

// Near the end a player far behind mostly goes all out; the rest of the
// time the end of the race is judged like the middle.
bool rushFromBehind(Context& ctx) {
    const GameState& g = ctx.state;
    echoThinking(ctx, tr(ctx, "もうすぐ終わりだな"_sj));
    if (!(deciderNow(ctx).position < 0.7f * static_cast<Real>(g.rules.goal))) return false;
    if (randomInt(ctx, 1, 10) <= 7) return true;
    echoThinking(ctx, tr(ctx, "とおもったけど、とりあえずやめた"_sj));
    return false;
}

// Where keeping the last speed to the end would leave the player.
int wishFromForecast(Context& ctx) {
    const GameState& g = ctx.state;
    const TurnRecord& last = g.at(g.currentPlayer, g.turn - 1);
    auto projected = static_cast<Real>(
        roundHalfEven(last.position + last.speed * static_cast<Real>(g.rules.turnCount - g.turn)));
    Real ratio = projected / static_cast<Real>(g.rules.goal);
    if (ratio > 1.0f) {
        echoThinking(ctx, tr(ctx, "とばしすぎみたいだから、マイナスのカードがいいな"_sj));
        return -1;
    }
    if (ratio < 0.8f) {
        echoThinking(ctx, tr(ctx, "ゆっくりすぎたみたいだから、プラスのカードがいいな"_sj));
        return 1;
    }
    echoThinking(ctx, tr(ctx, "ちょうどいいみたいだし、てきとうでいいや"_sj));
    return 0;
}

void chooseSpeedCard(Context& ctx) {
    GameState& g = ctx.state;
    int t = g.turn;
    int turns = g.rules.turnCount;
    if (deciderNow(ctx).position > static_cast<Real>(g.rules.goal)) {
        echoThinking(ctx, tr(ctx, "位置がオーバーしたみたい"_sj));
        echoThinking(ctx, tr(ctx, "一番マイナスのすごい カードがいいな"_sj));
        g.chosenCard = static_cast<Int>(pickCardByWish(ctx, -2));
        return;
    }
    if (t == 1 || t <= turns / 5) {
        echoThinking(ctx, tr(ctx, "はじまったばかりだから、一番速いカードがいいな"_sj));
        g.chosenCard = static_cast<Int>(pickCardByWish(ctx, 2));
        return;
    }
    if ((t == turns || t >= 4 * turns / 5) && rushFromBehind(ctx)) {
        g.chosenCard = static_cast<Int>(pickCardByWish(ctx, 2));
        return;
    }
    g.chosenCard = static_cast<Int>(pickCardByWish(ctx, wishFromForecast(ctx)));
}

} // namespace

void chooseComputerCard(Context& ctx) {
    if (firstLaserSlot(ctx) > 0)
        chooseLaserShot(ctx);
    else
        chooseSpeedCard(ctx);
}

int firstLaserSlot(const Context& ctx) {
    const PlayerRecord& player = decider(ctx);
    for (int slot = 1; slot <= handSize; ++slot)
        if (player.hand[slot].kind == "L") return slot;
    return 0;
}

// The hand is kept sorted by value, so the fastest card is slot 8 and the
// strongest brake slot 1.
int pickCardByWish(Context& ctx, int wish) {
    const PlayerRecord& player = decider(ctx);
    switch (wish) {
    case 2:
        return handSize;
    case -2:
        return 1;
    case 1: {
        int low = 1;
        while (low < handSize && player.hand[low].value <= 0)
            ++low;
        return randomInt(ctx, low, handSize);
    }
    case -1: {
        int high = handSize;
        while (high > 1 && player.hand[high].value >= 0)
            --high;
        return randomInt(ctx, 1, high);
    }
    default:
        return randomInt(ctx, 1, handSize);
    }
}

void echoThinking(Context& ctx, std::string_view text) {
    if (ctx.state.showComputerThinking != 1) return;
    Text line = tr(ctx, "Ｅ "_sj) + decider(ctx).shortName.substr(0, 2) + tr(ctx, "＞"_sj);
    line += text;
    printInWindow(ctx, 1, line);
    waitForKeyInWindow(ctx);
}

} // namespace zelkora
