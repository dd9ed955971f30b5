// The odds of a laser shot and the small draws the lasers share with the
// computer players, which weigh a shot before they take it.
#pragma once

#include "state/context.h"

namespace zelkora {

// The distance a player stands from itself in the table of distances.
constexpr int selfDistance = 9999;

// The chance in percent that a shot over the distance hits; -1 for oneself.
Int hitRate(int distance);
Int randomInt(Context& ctx, int low, int high);
// |position of a - position of b| of the current turn, rounded halves to even.
Int playerDistance(const Context& ctx, int a, int b);

} // namespace zelkora
