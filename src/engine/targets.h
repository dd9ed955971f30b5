// Targets along the course.
#pragma once

#include "state/context.h"

namespace zelkora {

void checkTargets(Context& ctx);
// The judging of target i with its diagram; drawn as map layout 10 + i.
void judgeTarget(Context& ctx, int target);

} // namespace zelkora
