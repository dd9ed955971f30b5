#include "engine/player_turn.h"

// Placeholder until the turn is built: every player keeps its speed.
namespace zelkora {

void playTurn(Context& ctx) {
    ctx.state.turnPhase = 2;
}

void carryOverTurn(Context& ctx, int) {
    GameState& g = ctx.state;
    for (int q = 1; q <= g.playerCount; ++q) {
        g.at(q, g.turn) = g.at(q, g.turn - 1);
        g.at(q, g.turn).position = g.at(q, g.turn - 1).position + g.at(q, g.turn - 1).speed;
    }
}

void playCard(Context&) {}
void movePlayer(Context&) {}
void announceCard(Context&) {}

} // namespace zelkora
