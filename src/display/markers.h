// Player tracks, markers and the forecast on the chart.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

void drawTrackStep(Context& ctx, int player, int turn);
void drawTrackItem(Context& ctx, std::string_view item, int player, int turn);

} // namespace zelkora
