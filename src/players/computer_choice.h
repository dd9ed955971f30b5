// The card choice of a computer player.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

void chooseComputerCard(Context& ctx);
int firstLaserSlot(const Context& ctx);
int pickCardByWish(Context& ctx, int wish);
void echoThinking(Context& ctx, std::string_view text);

} // namespace zelkora
