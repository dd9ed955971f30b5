#include "platform/picture/font.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

int litCount(const GlyphBitmap& g) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < g.width; ++x)
            n += g.lit(x, y);
    return n;
}

const GlyphBitmap& glyphOf(const Font& font, const std::string& cp932) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(cp932[i]); };
    return cp932.size() == 1 ? font.single(byte(0)) : font.pair(byte(0), byte(1));
}

// The installed fonts are read once for all the tests.
const Font& installedFont() {
    static const Font font = Font::installed();
    return font;
}

class InstalledFont : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!installedFont().missing().empty())
            GTEST_SKIP() << "fonts not installed: " << installedFont().missing();
    }
};

// Characters from each source: the half-width set, the double-byte set,
// NEC row 13 and the IBM extensions (both only in the fallback font).
TEST_F(InstalledFont, EveryKindOfCharacterHasItsOwnGlyph) {
    for (const char* text : {"A", "ｴ", "ゼ", "耐", "★", "→", "①", "Ⅻ", "ⅰ", "髙", "Ｖ"}) {
        std::string cp932 = utf8ToCp932Lossy(text);
        const GlyphBitmap& g = glyphOf(installedFont(), cp932);
        EXPECT_EQ(g.width, cp932.size() == 1 ? 8 : 16) << text;
        EXPECT_NE(g, Font::box(g.width)) << text;
        EXPECT_GT(litCount(g), 4) << text;
    }
}

TEST_F(InstalledFont, GlyphsStayInsideTheirCell) {
    // Nothing of a half-width glyph spills into the right half of the bits.
    for (int b = 0x20; b < 0xE0; ++b)
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(installedFont().single(static_cast<std::uint8_t>(b)).rows[y] & 0x00FF, 0)
                << b;
}

TEST_F(InstalledFont, BlanksAreEmptyAndNoCharacterIsABox) {
    EXPECT_EQ(litCount(installedFont().single(' ')), 0);
    EXPECT_EQ(litCount(installedFont().pair(0x81, 0x40)), 0);
    EXPECT_EQ(installedFont().pair(0x85, 0x40), Font::box(16)); // unassigned in CP932
    EXPECT_EQ(installedFont().single(0x80), Font::box(8));
    EXPECT_EQ(installedFont().pair(0x41, 0x41), Font::box(16)); // no lead byte
}

TEST(Font, WithoutFilesEveryCharacterButTheBlanksIsABox) {
    Font font = Font::load(FontFiles{"/nonexistent/a.pcf", "", "/nonexistent/u.hex"});
    EXPECT_FALSE(font.missing().empty());
    EXPECT_EQ(font.single('A'), Font::box(8));
    EXPECT_EQ(font.pair(0x82, 0xA0), Font::box(16));
    EXPECT_EQ(litCount(font.single(' ')), 0);
    EXPECT_EQ(litCount(font.pair(0x81, 0x40)), 0);
    EXPECT_GT(litCount(Font::box(8)), 20);
}

} // namespace
} // namespace zelkora
