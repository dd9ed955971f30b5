#include "platform/picture/glyph_data.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

// Every place of the two fonts, single bytes and lead-trail pairs, the same.
int differingPlaces(const Font& a, const Font& b) {
    int differ = 0;
    for (int b1 = 0; b1 < 256; ++b1) {
        const auto byte = static_cast<std::uint8_t>(b1);
        differ += a.single(byte) == b.single(byte) ? 0 : 1;
        for (int b2 = 0; b2 < 256; ++b2) {
            const auto trail = static_cast<std::uint8_t>(b2);
            differ += a.pair(byte, trail) == b.pair(byte, trail) ? 0 : 1;
        }
    }
    return differ;
}

GlyphBitmap stripes(int width, std::uint16_t row) {
    GlyphBitmap g;
    g.width = width;
    for (int y = 0; y < 16; y += 2)
        g.rows[y] = row;
    return g;
}

TEST(GlyphData, AFontComesBackGlyphForGlyphAndOnlyWhatDiffersFromABoxTakesRoom) {
    Font font;
    font.setSingle('A', stripes(8, 0xAA00));
    font.setSingle(0xDF, stripes(8, 0x8100));
    font.setPair(0x81, 0x40, stripes(16, 0x0001)); // over the full-width blank
    font.setPair(0xFC, 0xFC, stripes(16, 0xFFFF));
    font.setPair(0x88, 0x9F, Font::box(16)); // a box, as the font has it anyway
    const std::vector<std::uint8_t> data = glyphDataOf(font);
    // The two bitmaps of places, then the blank and two single glyphs, and
    // the two double-byte glyphs that are no box.
    EXPECT_EQ(data.size(), 32u + 1920u + 3 * 16u + 2 * 32u);
    EXPECT_EQ(differingPlaces(fontFromGlyphData(data), font), 0);
}

TEST(GlyphData, CutDataKeepsWhatItHoldsAndLeavesTheRestBoxes) {
    Font font;
    font.setSingle('A', stripes(8, 0xAA00));
    font.setPair(0x82, 0xA0, stripes(16, 0x1234));
    std::vector<std::uint8_t> data = glyphDataOf(font);
    data.resize(data.size() - 1); // the pair's glyph cut short
    const Font back = fontFromGlyphData(data);
    EXPECT_EQ(back.single('A'), font.single('A'));
    EXPECT_EQ(back.pair(0x82, 0xA0), Font::box(16));
    EXPECT_EQ(differingPlaces(fontFromGlyphData({}), Font()), 0);
}

// What the page draws with: the installed fonts, read as the window reads
// them, through the data.
TEST(GlyphData, TheInstalledFontsComeBackWhole) {
    const Font font = Font::installed();
    ASSERT_TRUE(font.missing().empty()) << font.missing();
    EXPECT_EQ(differingPlaces(fontFromGlyphData(glyphDataOf(font)), font), 0);
}

} // namespace
} // namespace zelkora
