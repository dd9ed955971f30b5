#include "engine/scoring.h"

// Placeholder until the scoring is built.
namespace zelkora {

Int positionPointsFor(const Context&, Real) {
    return 0;
}
void computeScores(Context& ctx) {
    computeRanking(ctx);
}

void computeRanking(Context& ctx) {
    for (int p = 1; p <= ctx.state.playerCount; ++p) {
        ctx.state.ranking[p] = static_cast<Int>(p);
        ctx.state.players[p].rank = static_cast<Int>(p);
    }
}

void sortKeys(Context&, int, int) {}

} // namespace zelkora
