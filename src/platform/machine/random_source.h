// The one source of random numbers: uniform single-precision reals in [0, 1).
// The engine and the derivation of the real are fully specified, so a seed
// gives the same game on every platform and compiler.
#pragma once

#include <cstdint>
#include <random>

namespace zelkora {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // The top 24 bits of one draw scaled by 2^-24: every value is exact in
    // single precision and the largest is 1 - 2^-24, never 1.0.
    float next() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

  private:
    std::mt19937 engine_;
};

} // namespace zelkora
