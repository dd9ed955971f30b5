// The ways a real becomes a whole number in the game. Where nothing else is
// said, a real is rounded to the nearest integer with exact halves to even.
#pragma once

#include <cfenv>
#include <cmath>

namespace zelkora {

// 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
inline double roundHalfEven(double v) {
    double r = std::floor(v);
    double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

// floor(v + 0.5), in single precision: halves always go up.
inline float floorHalfUp(float v) {
    return std::floor(v + 0.5f);
}

} // namespace zelkora
