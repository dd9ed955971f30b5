// The graphics behind a blank text cell, drawn in a terminal with one braille
// character: the cell's 8x16 pixels become 2x4 dots of 4x4 pixels each.
#pragma once

#include "platform/machine/graphics_plane.h"

#include <cstdint>
#include <string>

namespace zelkora {

struct BrailleCell {
    // Bit of each dot as Unicode numbers them: left column top to bottom
    // 0x01 0x02 0x04 0x40, right column 0x08 0x10 0x20 0x80.
    std::uint8_t dots = 0;
    // The colour most of the cell's lit pixels have; a tie goes to the lower
    // colour number. 0 when no dot is lit.
    std::uint8_t colour = 0;
    bool operator==(const BrailleCell&) const = default;
};

// A dot is lit where any pixel of its 4x4 block is not black.
BrailleCell brailleCell(const GraphicsPlane& plane, int row, int column);

// The UTF-8 form of the braille character with these dots (U+2800 + dots).
std::string brailleGlyph(std::uint8_t dots);

} // namespace zelkora
