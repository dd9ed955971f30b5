// What the course map keeps between drawings: the layout in use and the
// positions shown at the bottom and the top of the chart.
#pragma once

#include <cstdint>

namespace zelkora {

struct MapState {
    std::int16_t mapLayout = 0; // 0 chart, 1 panel, 11..18 target diagram
    std::int16_t mapLow = 0;
    std::int16_t mapHigh = 100;
};

} // namespace zelkora
