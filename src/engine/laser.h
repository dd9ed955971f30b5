// Laser attacks.
#pragma once

#include "state/context.h"
#include "state/laser_odds.h"

namespace zelkora {

void laserAttack(Context& ctx);

} // namespace zelkora
