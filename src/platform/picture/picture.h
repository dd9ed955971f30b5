// The 640x400 picture a person saw on the machine's monitor: the text plane
// laid over the graphics plane, one colour index 0..7 a pixel.
#pragma once

#include <array>
#include <cstdint>

namespace zelkora {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The eight digital colours at full intensity: bit 0 blue, bit 1 red, bit 2
// green, as the machine's colour numbers are made.
inline constexpr std::array<Rgb, 8> digitalColours = {{
    {0, 0, 0},       // 0 black
    {0, 0, 255},     // 1 blue
    {255, 0, 0},     // 2 red
    {255, 0, 255},   // 3 magenta
    {0, 255, 0},     // 4 green
    {0, 255, 255},   // 5 cyan
    {255, 255, 0},   // 6 yellow
    {255, 255, 255}, // 7 white
}};

struct Picture {
    static constexpr int width = 640;
    static constexpr int height = 400;

    // Row-major, one byte a pixel.
    std::array<std::uint8_t, width * height> pixels{};

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
    std::uint8_t& at(int x, int y) { return pixels[y * width + x]; }
    Rgb rgb(int x, int y) const { return digitalColours[at(x, y) & 7]; }
    bool operator==(const Picture&) const = default;
};

} // namespace zelkora
