// One player's turn: the action check, the card, the move, the announcement.
#pragma once

#include "state/context.h"

namespace zelkora {

constexpr int afterMove = 99; // the mode of carryOverTurn inside a turn

void playTurn(Context& ctx);
void carryOverTurn(Context& ctx, int mode);
void playCard(Context& ctx);
void movePlayer(Context& ctx);
void announceCard(Context& ctx);

} // namespace zelkora
