// What a terminal is sent for each CP932 character of the text screen, and
// how many columns the terminal may draw it in. Conversions are made once per
// character and kept, so drawing a frame never converts text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zelkora {

enum class GlyphWidth : std::uint8_t {
    Narrow,   // one column everywhere: ASCII, half-width katakana
    Wide,     // two columns everywhere: kana, kanji, full-width forms
    Variable, // a double-byte character that a terminal may draw one or two
              // columns wide (East Asian Ambiguous: ☆ ▼ ← ○ ...)
    Invalid,  // no character: shown as a replacement, one per byte
};

struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    GlyphWidth width = GlyphWidth::Invalid;
    std::string_view utf8() const { return {bytes.data(), size}; }
};

class Cp932Glyphs {
  public:
    Cp932Glyphs();
    // A single byte: printable ASCII, half-width katakana, or Invalid.
    const Glyph& single(std::uint8_t byte) const { return singles_[byte]; }
    // A double-byte character; Invalid when the pair is not a character a
    // terminal can show (unassigned codes, private use).
    const Glyph& pair(std::uint8_t lead, std::uint8_t trail);

  private:
    static int leadIndex(std::uint8_t lead);
    std::array<Glyph, 256> singles_{};
    std::vector<Glyph> pairs_;
    std::vector<bool> known_;
};

// True for code points every terminal draws two columns wide.
bool isWideCodePoint(char32_t c);

} // namespace zelkora
