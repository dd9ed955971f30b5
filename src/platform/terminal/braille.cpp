#include "platform/terminal/braille.h"

#include "platform/compose.h"

#include <array>
#include <bit>

namespace zelkora {
namespace {

constexpr std::uint8_t dotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
constexpr int dotSize = 4;
constexpr std::uint64_t lowBits = 0x0101010101010101u;

// The eight pixels of one cell's row, one byte each, the leftmost lowest.
std::uint64_t rowWord(const std::uint8_t* pixels) {
    std::uint64_t word = 0;
    for (int x = cellPixelWidth - 1; x >= 0; --x)
        word = word << 8 | pixels[x];
    return word;
}

// Bit 8i set where pixel i is lit (colours are 0..7).
std::uint64_t litBytes(std::uint64_t word) {
    return (word | word >> 1 | word >> 2) & lowBits;
}

// The lit pixels of a cell's row as dots: a dot row's left and right dot.
std::uint8_t dotsOfRow(std::uint64_t lit, int dotRow) {
    std::uint8_t dots = 0;
    if (lit & 0x01010101u) dots |= dotBit[dotRow][0];
    if (lit & 0x0101010100000000u) dots |= dotBit[dotRow][1];
    return dots;
}

// Counts the colours pixel by pixel: for cells of more than one colour.
std::uint8_t mostColour(const std::array<std::uint64_t, cellPixelHeight>& rows) {
    std::array<int, 8> count{};
    for (std::uint64_t word : rows)
        for (int x = 0; x < cellPixelWidth; ++x)
            ++count[(word >> (8 * x)) & 7];
    count[0] = 0; // black pixels are not lit
    std::uint8_t colour = 0;
    for (int c = 1; c < 8; ++c)
        if (count[c] > count[colour]) colour = static_cast<std::uint8_t>(c);
    return colour;
}

} // namespace

// A cell's row of pixels is read as one word. Most lit cells hold one colour
// only; others are counted pixel by pixel.
BrailleCell brailleCell(const GraphicsPlane& plane, int row, int column) {
    const int left = cellLeftPixel(column), top = cellTopPixel(row);
    std::array<std::uint64_t, cellPixelHeight> rows{};
    BrailleCell cell;
    std::uint64_t first = 0;
    bool oneColour = true;
    for (int y = 0; y < cellPixelHeight; ++y) {
        std::uint64_t word = rowWord(plane.row(top + y) + left);
        rows[static_cast<std::size_t>(y)] = word;
        std::uint64_t lit = litBytes(word);
        if (!lit) continue;
        cell.dots |= dotsOfRow(lit, y / dotSize);
        if (!first) first = word >> std::countr_zero(lit) & 7;
        oneColour = oneColour && (litBytes(word ^ first * lowBits) & lit) == 0;
    }
    if (!cell.dots) return cell;
    cell.colour = oneColour ? static_cast<std::uint8_t>(first) : mostColour(rows);
    return cell;
}

std::string brailleGlyph(std::uint8_t dots) {
    return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (dots >> 6)),
            static_cast<char>(0x80 | (dots & 0x3F))};
}

} // namespace zelkora
