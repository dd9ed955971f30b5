// Which pixel rows of the page's canvas must be painted anew: the picture is
// compared one text row (16 pixel rows) at a time, and neighbouring changed
// text rows go out as one band, so a blinking word costs one band, not a frame.
#pragma once

#include "platform/picture/picture.h"

#include <vector>

namespace zelkora {

// Pixel rows [top, bottom).
struct RowBand {
    int top = 0, bottom = 0;
    bool operator==(const RowBand&) const = default;
};

// The bands where `next` differs from `shown`, top to bottom.
std::vector<RowBand> changedRowBands(const Picture& shown, const Picture& next);

} // namespace zelkora
