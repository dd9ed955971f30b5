// Targets along the course.
#pragma once

#include "engine/context.h"

namespace zelkora {

void checkTargets(Context& ctx);
// The judging of target i with its diagram; reached through drawCourseMap(10 + i).
void judgeTarget(Context& ctx, int target);

} // namespace zelkora
