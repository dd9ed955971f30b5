// The chart of "zelkora --records --chart": for each game and player, the
// mean score as a filled bar and the best score as a frame round it. It is
// drawn as the game draws its own chart, on the text screen and the
// graphics plane, so that its picture has the game's eight colours and its
// 16-dot font.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_screen.h"
#include "program/race_records.h"

#include <vector>

namespace zelkora {

// Draws on a clear screen and plane. Rows that do not fit are left out, and
// the last row then says so.
void drawRecordsChart(TextScreen& screen, GraphicsPlane& plane,
                      const std::vector<PlayerTally>& tallies, long races);

} // namespace zelkora
