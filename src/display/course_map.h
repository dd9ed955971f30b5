// The race chart, its panel and the target diagram on the graphics plane.
#pragma once

#include "engine/context.h"

#include <string_view>

namespace zelkora {

void drawCourseMap(Context& ctx, int code);
void drawMapLayer(Context& ctx, int layout);

} // namespace zelkora
