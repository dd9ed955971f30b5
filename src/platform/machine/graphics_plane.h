// The 640x400 graphics plane behind the text screen: colours 0..7, origin at
// the top left, every operation clipped at the edges.
#pragma once

#include "platform/machine/cell_map.h"

#include <array>
#include <cstdint>

namespace zelkora {

class GraphicsPlane {
  public:
    static constexpr int width = 640;
    static constexpr int height = 400;
    // The 8x16 pixels behind one text cell.
    static constexpr int cellWidth = 8;
    static constexpr int cellHeight = 16;
    // A solid line; other patterns are 16 bits laid along the line starting
    // with the most significant bit at the line's first point, repeating
    // every 16 pixels (0x0001 draws the 16th, 32nd, ... pixel).
    static constexpr std::uint16_t solid = 0xFFFF;

    std::uint8_t pixel(int x, int y) const { return inside(x, y) ? pixels_[y * width + x] : 0; }
    static bool inside(int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; }
    // The `width` pixels of row y (0..height-1), one colour each, left to right.
    const std::uint8_t* row(int y) const { return &pixels_[y * width]; }

    // Blackens only the cells drawn since the last clear.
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
    // Counts the operations; a reader that has seen generation g has seen
    // everything up to that operation.
    std::uint64_t generation() const { return generation_; }
    // The cells whose pixels any operation after generation g wrote (even
    // with the colour they had).
    CellMap changedSince(std::uint64_t g) const;

  private:
    // Of a pixel on the plane.
    static unsigned cellIndex(int x, int y) {
        return static_cast<unsigned>(y) / cellHeight * CellMap::columns +
               static_cast<unsigned>(x) / cellWidth;
    }
    void begin() { ++generation_; }
    // What an operation writes with, held apart from the plane: a pixel
    // written through a byte could be any field of the plane to the
    // compiler, which would read them all again after each pixel.
    struct Pen {
        std::uint8_t* pixels;
        std::uint64_t* written;
        std::uint64_t generation;
        std::uint8_t colour;
        void plot(int x, int y) const {
            pixels[static_cast<unsigned>(y) * width + static_cast<unsigned>(x)] = colour;
            written[cellIndex(x, y)] = generation;
        }
    };
    Pen pen(std::uint8_t colour) { return {pixels_.data(), written_.data(), generation_, colour}; }
    void plot(int x, int y, int colour);
    void horizontalSpan(int y, int x1, int x2, std::uint8_t colour);
    void levelLine(int y, int x1, int x2, std::uint8_t colour, std::uint16_t pattern);
    void verticalSpan(int x, int y1, int y2, std::uint8_t colour);
    void stampCells(int left, int top, int right, int bottom);
    template <bool clip, bool solidLine>
    void bresenham(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint16_t pattern);

    std::array<std::uint8_t, width * height> pixels_{};
    // The generation of the last operation that wrote into each cell.
    std::array<std::uint64_t, CellMap::rows * CellMap::columns> written_{};
    std::uint64_t lastClear_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    std::uint64_t generation_ = 0;
};

// What one reader of a plane (a renderer, a compositor) has not shown yet.
// Each reader keeps its own, so no reader takes changes from another.
class PlaneChanges {
  public:
    // The cells changed since the last take. A reader starts from a black
    // plane: the first take, and the first of another plane, gives every
    // cell ever written; after forget() every cell. Nothing is scanned when
    // no operation happened.
    CellMap take(const GraphicsPlane& plane);
    void forget() {
        plane_ = nullptr;
        forgotten_ = true;
    }

  private:
    const GraphicsPlane* plane_ = nullptr;
    std::uint64_t seen_ = 0;
    bool forgotten_ = false;
};

} // namespace zelkora
