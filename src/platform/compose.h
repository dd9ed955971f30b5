// What a person sees in one text cell: the text, or the graphics behind it.
// Every front end asks this one function, so they all agree.
#pragma once

#include "platform/graphics_plane.h"
#include "platform/text_screen.h"

namespace zelkora {

struct VisibleCell {
    bool showsGraphics = false; // a plain blank: the 8x16 pixels behind it show
    Cell text;                  // what the text screen holds there
};

// A blank without reverse video is transparent; every other cell is text.
inline bool showsGraphicsBehind(const Cell& c) {
    return c.byte == ' ' && c.part == CellPart::Single && !colourReverse(c.colour);
}

inline VisibleCell composeCell(const TextScreen& screen, int row, int column) {
    const Cell& c = screen.cell(row, column);
    return VisibleCell{showsGraphicsBehind(c), c};
}

// The pixel rectangle a text cell covers.
constexpr int cellPixelWidth = 8;
constexpr int cellPixelHeight = 16;
constexpr int cellLeftPixel(int column) {
    return (column - 1) * cellPixelWidth;
}
constexpr int cellTopPixel(int row) {
    return (row - 1) * cellPixelHeight;
}

} // namespace zelkora
