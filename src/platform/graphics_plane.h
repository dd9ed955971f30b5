// The 640x400 graphics plane behind the text screen: colours 0..7, origin at
// the top left, every operation clipped at the edges.
#pragma once

#include <array>
#include <cstdint>

namespace zelkora {

class GraphicsPlane {
  public:
    static constexpr int width = 640;
    static constexpr int height = 400;
    // A solid line; other patterns are 16 bits laid along the line starting
    // with the most significant bit at the line's first point, repeating
    // every 16 pixels (0x0001 draws the 16th, 32nd, ... pixel).
    static constexpr std::uint16_t solid = 0xFFFF;

    GraphicsPlane() { clear(); }

    std::uint8_t pixel(int x, int y) const { return inside(x, y) ? pixels_[y * width + x] : 0; }
    static bool inside(int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; }

    void clear();
    void point(int x, int y, int colour);
    void line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = solid);
    // A line from the last point reached by any drawing by a relative step.
    void lineStep(int dx, int dy, int colour, std::uint16_t pattern = solid);
    void box(int x1, int y1, int x2, int y2, int colour);
    void filledBox(int x1, int y1, int x2, int y2, int colour);
    void circle(int cx, int cy, int radius, int colour);

    int lastX() const { return lastX_; }
    int lastY() const { return lastY_; }
    std::uint64_t generation() const { return generation_; }

  private:
    void plot(int x, int y, int colour);

    std::array<std::uint8_t, width * height> pixels_{};
    int lastX_ = 0;
    int lastY_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace zelkora
