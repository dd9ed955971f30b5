#include "engine/laser.h"

// Placeholder until the lasers are built.
namespace zelkora {

Int hitRate(int) {
    return 100;
}

Int randomInt(Context& ctx, int low, int high) {
    return static_cast<Int>(
        low + static_cast<int>(ctx.machine.random.next() * static_cast<Real>(high - low + 1)));
}

Int playerDistance(const Context&, int, int) {
    return 0;
}
void laserAttack(Context&) {}

} // namespace zelkora
