#include "state/scoring.h"

#include "state/rounding.h"

#include <utility>

namespace zelkora {
namespace {

int takenTargets(const GameState& g, int player) {
    int taken = 0;
    for (int i = 1; i <= g.targetCount(); ++i)
        if (g.players[player].targetTaken[i] == 1) ++taken;
    return taken;
}

} // namespace

Int positionPointsFor(const Context& ctx, Real position) {
    const Real goal = ctx.state.rules.goal;
    const Real most = ctx.state.rules.maxPositionPoints;
    // Standing on the goal is worth everything; one step past it only half,
    // and from there the points fall at half the slope of the approach.
    Real v = position <= goal ? (most / goal) * position
                              : most / 2 - ((position - goal) * most) / (goal * 2);
    return static_cast<Int>(floorHalfUp(v));
}

void computeScores(Context& ctx) {
    GameState& g = ctx.state;
    for (int p = 1; p <= g.playerCount; ++p) {
        TurnRecord& h = g.at(p, g.turn);
        h.positionPoints = positionPointsFor(ctx, h.position);
        h.targetPoints = static_cast<Int>(g.rules.pointsPerTarget * takenTargets(g, p));
        h.attackScore = h.attackPoints;
        h.damagePenalty = static_cast<Int>(roundHalfEven(static_cast<Real>(h.damagePoints) * 1.2f));
        h.score =
            static_cast<Int>(h.positionPoints + h.targetPoints - h.damagePenalty + h.attackScore);
    }
    computeRanking(ctx);
}

void computeRanking(Context& ctx) {
    GameState& g = ctx.state;
    for (int p = 1; p <= g.playerCount; ++p) {
        g.sortKey[p] = g.at(p, g.turn).score;
        g.sortTag[p] = static_cast<Int>(p);
    }
    sortKeys(ctx, g.playerCount, -2);
    for (int r = 1; r <= g.playerCount; ++r) {
        g.ranking[r] = g.sortTag[r];
        g.players[g.sortTag[r]].rank = static_cast<Int>(r);
    }
}

void sortKeys(Context& ctx, int count, int mode) {
    GameState& g = ctx.state;
    auto negate = [&] {
        for (int i = 1; i <= count; ++i)
            g.sortKey[i] = static_cast<Int>(-g.sortKey[i]);
    };
    if (mode < 0) negate();
    // A plain exchange sort: equal keys are never exchanged, and the order it
    // leaves them in decides ties in the ranking and the hand.
    const bool withTags = mode != 1 && mode != -1;
    for (int i = 1; i <= count - 1; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (g.sortKey[i] > g.sortKey[j]) {
                std::swap(g.sortKey[i], g.sortKey[j]);
                if (withTags) std::swap(g.sortTag[i], g.sortTag[j]);
            }
    if (mode < 0) negate();
}

} // namespace zelkora
