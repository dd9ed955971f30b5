// Cards and the hand.
#pragma once

#include "state/context.h"

namespace zelkora {

Text cardName(const Context& ctx, int player, int slot);
void sortHand(Context& ctx);
void showHand(Context& ctx);
void chooseCard(Context& ctx);
void refillCard(Context& ctx);

} // namespace zelkora
