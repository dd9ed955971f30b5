#include "platform/picture/font.h"

namespace zelkora {

namespace {

constexpr int leadCount = 60; // 0x81-0x9F and 0xE0-0xFC

bool isLead(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

GlyphBitmap Font::box(int width) {
    // A frame one pixel inside the cell, so that boxes side by side stay apart.
    GlyphBitmap g;
    g.width = width;
    auto span = static_cast<std::uint16_t>(width == 8 ? 0x7E00 : 0x7FFE);
    auto sides = static_cast<std::uint16_t>(width == 8 ? 0x4200 : 0x4002);
    g.rows[1] = span;
    for (int y = 2; y < 14; ++y)
        g.rows[y] = sides;
    g.rows[14] = span;
    return g;
}

Font::Font() : pairs_(leadCount * 256, box(16)), wideBox_(box(16)) {
    for (int b = 0; b < 256; ++b)
        singles_[b] = box(8);
    singles_[' '] = GlyphBitmap{};
    pairs_[leadIndex(0x81) * 256 + 0x40] = GlyphBitmap{16, {}};
}

int Font::leadIndex(std::uint8_t lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
}

const GlyphBitmap& Font::pair(std::uint8_t lead, std::uint8_t trail) const {
    if (!isLead(lead)) return wideBox_;
    return pairs_[leadIndex(lead) * 256 + trail];
}

void Font::setPair(std::uint8_t lead, std::uint8_t trail, const GlyphBitmap& glyph) {
    if (isLead(lead)) pairs_[leadIndex(lead) * 256 + trail] = glyph;
}

} // namespace zelkora
