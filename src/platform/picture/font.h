// The machine's 16-dot font: an 8x16 bitmap for each single-byte CP932
// character and a 16x16 one for each double-byte character.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zelkora {

struct GlyphBitmap {
    int width = 8; // 8 or 16 pixels
    // One row of 16 pixels each, the leftmost pixel in the top bit.
    std::array<std::uint16_t, 16> rows{};

    bool lit(int x, int y) const { return (rows[y] >> (15 - x) & 1) != 0; }
    bool operator==(const GlyphBitmap&) const = default;
};

// Where the font files are: the half-width set, the double-byte set, and the
// font that fills the characters the other two lack. An empty path is a font
// that is not there.
struct FontFiles {
    std::filesystem::path halfWidth;
    std::filesystem::path fullWidth;
    std::filesystem::path fallback;
    // The files where the Debian packages put them, those that exist.
    static FontFiles installed();
};

class Font {
  public:
    // No font at all: every character but the blanks is a box.
    Font();
    // Reads what of `files` can be read; the rest stays boxes.
    static Font load(const FontFiles& files);
    static Font installed() { return load(FontFiles::installed()); }

    const GlyphBitmap& single(std::uint8_t byte) const { return singles_[byte]; }
    // A pair that is no character is a box too.
    const GlyphBitmap& pair(std::uint8_t lead, std::uint8_t trail) const;

    // A font made by hand: a glyph in place of what is there.
    void setSingle(std::uint8_t byte, const GlyphBitmap& glyph) { singles_[byte] = glyph; }
    void setPair(std::uint8_t lead, std::uint8_t trail, const GlyphBitmap& glyph);

    // What could not be read, for a note to the user; empty when all is there.
    const std::string& missing() const { return missing_; }

    // The box of a character the font lacks.
    static GlyphBitmap box(int width);

  private:
    static int leadIndex(std::uint8_t lead);

    std::array<GlyphBitmap, 256> singles_{};
    std::vector<GlyphBitmap> pairs_; // 60 lead bytes x 256 trail bytes
    GlyphBitmap wideBox_;
    std::string missing_;
};

} // namespace zelkora
