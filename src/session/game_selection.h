// The game menu and the player setup.
#pragma once

#include "state/context.h"

namespace zelkora {

void selectGame(Context& ctx);
void askPlayerCount(Context& ctx);
int askWhichPlayer(Context& ctx);
void changeName(Context& ctx, int player);
void changeKind(Context& ctx, int player);

} // namespace zelkora
