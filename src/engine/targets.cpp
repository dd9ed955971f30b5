#include "engine/targets.h"

// Placeholder until the targets are built.
namespace zelkora {

void checkTargets(Context&) {}
void judgeTarget(Context&, int) {}

} // namespace zelkora
