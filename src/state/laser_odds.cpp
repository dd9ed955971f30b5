#include "state/laser_odds.h"

#include "state/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelkora {

Int hitRate(int distance) {
    const int a = std::abs(distance);
    if (a == selfDistance) return -1;
    if (a < 10) return 100;
    const Real b = static_cast<Real>(roundHalfEven(static_cast<Real>(a) / 10.0f));
    return static_cast<Int>(roundHalfEven(100.0f / std::sqrt(b)));
}

Int randomInt(Context& ctx, int low, int high) {
    const Real r = ctx.machine.random.next();
    const int drawn = low + static_cast<int>(std::floor(r * static_cast<Real>(high - low + 1)));
    return static_cast<Int>(std::min(drawn, high));
}

Int playerDistance(const Context& ctx, int a, int b) {
    const GameState& g = ctx.state;
    const Real d = std::fabs(g.at(a, g.turn).position - g.at(b, g.turn).position);
    return static_cast<Int>(roundHalfEven(d));
}

} // namespace zelkora
