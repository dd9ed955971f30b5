// What a person sees in one text cell: the text, or the graphics behind it.
// Every front end asks this one function, so they all agree.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_screen.h"

namespace zelkora {

struct VisibleCell {
    bool showsGraphics = false; // a plain blank: the 8x16 pixels behind it show
    Cell text;                  // what the text screen holds there
};

// A blank without reverse video is transparent; every other cell is text.
inline bool showsGraphicsBehind(const Cell& c) {
    return c.byte == ' ' && c.part == CellPart::Single && !colourReverse(c.colour);
}

// The full-width blank is two blanks: both of its cells show the graphics.
inline bool isFullWidthBlank(const Cell& lead, const Cell& trail) {
    return lead.part == CellPart::Lead && lead.byte == 0x81 && trail.part == CellPart::Trail &&
           trail.byte == 0x40 && !colourReverse(lead.colour);
}

inline bool showsGraphicsBehind(const TextScreen& screen, int row, int column) {
    const Cell& c = screen.cell(row, column);
    if (c.part == CellPart::Lead)
        return column < TextScreen::columns && isFullWidthBlank(c, screen.cell(row, column + 1));
    if (c.part == CellPart::Trail)
        return column > 1 && isFullWidthBlank(screen.cell(row, column - 1), c);
    return showsGraphicsBehind(c);
}

inline VisibleCell composeCell(const TextScreen& screen, int row, int column) {
    return VisibleCell{showsGraphicsBehind(screen, row, column), screen.cell(row, column)};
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
