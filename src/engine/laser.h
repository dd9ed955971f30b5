// Laser attacks and the two small draws they share with the computer players.
#pragma once

#include "engine/context.h"

namespace zelkora {

Int hitRate(int distance);
Int randomInt(Context& ctx, int low, int high);
// |position of a - position of b| of the current turn, rounded halves to even.
Int playerDistance(const Context& ctx, int a, int b);
void laserAttack(Context& ctx);

} // namespace zelkora
