// The race chart, its panel and the target diagram on the graphics plane.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

// Code 0 draws the whole chart and its panel, 1 the panel alone. The layouts
// 11 to 18 are the diagrams of the targets, which the judging of a target
// draws itself (targets.h).
void drawCourseMap(Context& ctx, int code);
void drawMapLayer(Context& ctx, int layout);

} // namespace zelkora
