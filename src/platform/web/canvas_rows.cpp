#include "platform/web/canvas_rows.h"

#include "platform/picture/cell_composition.h"

#include <algorithm>

namespace zelkora {

std::vector<RowBand> changedRowBands(const Picture& shown, const Picture& next) {
    constexpr auto bandPixels = static_cast<std::ptrdiff_t>(Picture::width * cellPixelHeight);
    std::vector<RowBand> bands;
    for (int top = 0; top < Picture::height; top += cellPixelHeight) {
        const auto at = static_cast<std::ptrdiff_t>(top) * Picture::width;
        if (std::equal(next.pixels.begin() + at, next.pixels.begin() + at + bandPixels,
                       shown.pixels.begin() + at))
            continue;
        if (!bands.empty() && bands.back().bottom == top)
            bands.back().bottom = top + cellPixelHeight;
        else
            bands.push_back({top, top + cellPixelHeight});
    }
    return bands;
}

} // namespace zelkora
