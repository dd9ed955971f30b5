#include "platform/picture/glyph_data.h"

namespace zelkora {
namespace {

constexpr int singleBitsBytes = 256 / 8;
constexpr int pairPlaces = 60 * 256;
constexpr int pairBitsBytes = pairPlaces / 8;

std::uint8_t leadOf(int index) {
    return static_cast<std::uint8_t>(index < 0x1F ? 0x81 + index : 0xE0 + index - 0x1F);
}

bool bitSet(std::span<const std::uint8_t> bits, int i) {
    return (bits[static_cast<std::size_t>(i / 8)] >> (7 - i % 8) & 1) != 0;
}

void setBit(std::vector<std::uint8_t>& data, std::size_t at, int i) {
    data[at + static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
}

} // namespace

std::vector<std::uint8_t> glyphDataOf(const Font& font) {
    std::vector<std::uint8_t> data(singleBitsBytes + pairBitsBytes, 0);
    const GlyphBitmap narrowBox = Font::box(8), wideBox = Font::box(16);
    for (int b = 0; b < 256; ++b) {
        const GlyphBitmap& g = font.single(static_cast<std::uint8_t>(b));
        if (g == narrowBox) continue;
        setBit(data, 0, b);
        for (std::uint16_t row : g.rows)
            data.push_back(static_cast<std::uint8_t>(row >> 8));
    }
    for (int place = 0; place < pairPlaces; ++place) {
        const GlyphBitmap& g =
            font.pair(leadOf(place / 256), static_cast<std::uint8_t>(place % 256));
        if (g == wideBox) continue;
        setBit(data, singleBitsBytes, place);
        for (std::uint16_t row : g.rows) {
            data.push_back(static_cast<std::uint8_t>(row >> 8));
            data.push_back(static_cast<std::uint8_t>(row & 0xFF));
        }
    }
    return data;
}

Font fontFromGlyphData(std::span<const std::uint8_t> data) {
    Font font;
    if (data.size() < singleBitsBytes + pairBitsBytes) return font;
    std::span<const std::uint8_t> singleBits = data.subspan(0, singleBitsBytes);
    std::span<const std::uint8_t> pairBits = data.subspan(singleBitsBytes, pairBitsBytes);
    std::size_t at = singleBitsBytes + pairBitsBytes;
    for (int b = 0; b < 256; ++b) {
        if (!bitSet(singleBits, b)) continue;
        if (at + 16 > data.size()) return font;
        GlyphBitmap g;
        g.width = 8;
        for (auto& row : g.rows)
            row = static_cast<std::uint16_t>(data[at++] << 8);
        font.setSingle(static_cast<std::uint8_t>(b), g);
    }
    for (int place = 0; place < pairPlaces; ++place) {
        if (!bitSet(pairBits, place)) continue;
        if (at + 32 > data.size()) return font;
        GlyphBitmap g;
        g.width = 16;
        for (auto& row : g.rows) {
            row = static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
            at += 2;
        }
        font.setPair(leadOf(place / 256), static_cast<std::uint8_t>(place % 256), g);
    }
    return font;
}

} // namespace zelkora
