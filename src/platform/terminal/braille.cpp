#include "platform/terminal/braille.h"

#include "platform/picture/cell_composition.h"

#include <array>
#include <bit>
#include <cstring>

namespace zelkora {
namespace {

constexpr std::uint8_t dotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Two rows of a cell's pixels are read as one word, a pixel a nibble
// (colours are 0..7): pixel x of the upper row in the low nibble of byte x,
// of the lower row in its high nibble. Every step below handles sixteen
// pixels at once.
constexpr int rowsAWord = 2;
constexpr int words = cellPixelHeight / rowsAWord;
constexpr int wordsADotRow = 4 / rowsAWord;
constexpr std::uint64_t lowBits = 0x1111111111111111u;
constexpr std::uint64_t leftDots = 0x0000000011111111u;
constexpr std::uint64_t rightDots = 0x1111111100000000u;
using CellWords = std::array<std::uint64_t, words>;

// The eight pixels of one cell's row, one byte each, the leftmost lowest.
std::uint64_t rowWord(const std::uint8_t* pixels) {
    static_assert(cellPixelWidth == sizeof(std::uint64_t));
    std::uint64_t word;
    std::memcpy(&word, pixels, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The low bit of each nibble set where that pixel is lit.
std::uint64_t litPixels(std::uint64_t word) {
    return (word | word >> 1 | word >> 2) & lowBits;
}

// The low bit of each nibble set where that pixel has the colour.
std::uint64_t pixelsOfColour(std::uint64_t word, std::uint64_t colour) {
    return ~litPixels(word ^ colour * lowBits) & lowBits;
}

// The pixels counted a nibble each (at most 8 each) added up: the nibbles
// are first added in pairs into bytes, and multiplying by a byte's low bits
// adds the eight bytes (128 at most) in the top byte.
std::uint64_t total(std::uint64_t counts) {
    const std::uint64_t bytes =
        (counts & 0x0F0F0F0F0F0F0F0Fu) + (counts >> 4 & 0x0F0F0F0F0F0F0F0Fu);
    return bytes * 0x0101010101010101u >> 56;
}

// The colour most lit pixels have; a tie goes to the lower colour number.
// Each colour in the cell is counted once, from its first uncounted pixel
// on; most cells hold one colour and take one pass.
std::uint8_t mostColour(const CellWords& pixels, CellWords uncounted) {
    std::uint64_t colour = 0, most = 0;
    for (std::size_t w = 0; w < pixels.size();) {
        if (!uncounted[w]) {
            ++w;
            continue;
        }
        const std::uint64_t c = pixels[w] >> std::countr_zero(uncounted[w]) & 7;
        std::uint64_t counts = 0;
        for (std::size_t i = w; i < pixels.size(); ++i) {
            const std::uint64_t ofColour = pixelsOfColour(pixels[i], c);
            counts += ofColour;
            uncounted[i] &= ~ofColour;
        }
        const std::uint64_t count = total(counts);
        if (count > most || (count == most && c < colour)) {
            most = count;
            colour = c;
        }
    }
    return static_cast<std::uint8_t>(colour);
}

} // namespace

BrailleCell brailleCell(const GraphicsPlane& plane, int row, int column) {
    const int left = cellLeftPixel(column), top = cellTopPixel(row);
    CellWords pixels, lit; // every one written below
    for (std::size_t w = 0; w < pixels.size(); ++w) {
        const int y = top + rowsAWord * static_cast<int>(w);
        pixels[w] = rowWord(plane.row(y) + left) | rowWord(plane.row(y + 1) + left) << 4;
        lit[w] = litPixels(pixels[w]);
    }
    BrailleCell cell;
    for (std::size_t dotRow = 0; dotRow < 4; ++dotRow) {
        std::uint64_t any = 0;
        for (std::size_t w = dotRow * wordsADotRow; w < (dotRow + 1) * wordsADotRow; ++w)
            any |= lit[w];
        if (any & leftDots) cell.dots |= dotBit[dotRow][0];
        if (any & rightDots) cell.dots |= dotBit[dotRow][1];
    }
    if (cell.dots) cell.colour = mostColour(pixels, lit);
    return cell;
}

std::string brailleGlyph(std::uint8_t dots) {
    return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (dots >> 6)),
            static_cast<char>(0x80 | (dots & 0x3F))};
}

} // namespace zelkora
