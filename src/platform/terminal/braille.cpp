#include "platform/terminal/braille.h"

#include "platform/compose.h"

#include <array>

namespace zelkora {
namespace {

constexpr std::uint8_t dotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
constexpr int dotSize = 4;

} // namespace

BrailleCell brailleCell(const GraphicsPlane& plane, int row, int column) {
    const int left = cellLeftPixel(column), top = cellTopPixel(row);
    std::array<int, 8> count{};
    BrailleCell cell;
    for (int y = 0; y < cellPixelHeight; ++y)
        for (int x = 0; x < cellPixelWidth; ++x) {
            int colour = plane.pixel(left + x, top + y);
            if (colour == 0) continue;
            ++count[colour & 7];
            cell.dots |= dotBit[y / dotSize][x / dotSize];
        }
    for (int c = 1; c < 8; ++c)
        if (count[c] > count[cell.colour]) cell.colour = static_cast<std::uint8_t>(c);
    return cell;
}

std::string brailleGlyph(std::uint8_t dots) {
    return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (dots >> 6)),
            static_cast<char>(0x80 | (dots & 0x3F))};
}

} // namespace zelkora
