// The scale operations of the course map, in single precision.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

int mapX(const Context& ctx, Real percent);
int mapY(const Context& ctx, Real percent);
int positionY(const Context& ctx, Real position);
int turnX(const Context& ctx, Real turn);
Real pointsPercent(const Context& ctx, Real percent);
int textColumn(Real x);
int textRow(Real y);
void labelAt(Context& ctx, int x, int y, std::string_view text);

} // namespace zelkora
