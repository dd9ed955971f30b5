// What a terminal is sent for each CP932 character of the text screen, and
// how many columns the terminal may draw it in. Conversions are made once per
// character and kept, so drawing a frame never converts text.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>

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
    static constexpr int leadBytes = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

  public:
    Cp932Glyphs();
    // A single byte: printable ASCII, half-width katakana, or Invalid.
    const Glyph& single(std::uint8_t byte) const { return singles_[byte]; }
    // A double-byte character; Invalid when the pair is not a character a
    // terminal can show (unassigned codes, private use).
    const Glyph& pair(std::uint8_t lead, std::uint8_t trail);

  private:
    // The characters of one lead byte, made when the first is asked for:
    // a text uses few lead bytes.
    struct LeadGlyphs {
        std::array<Glyph, 256> glyphs{};
        std::bitset<256> known;
    };
    static int leadIndex(std::uint8_t lead);
    std::array<Glyph, 256> singles_{};
    std::array<std::unique_ptr<LeadGlyphs>, leadBytes> pairs_;
};

// True for code points every terminal draws two columns wide.
bool isWideCodePoint(char32_t c);

} // namespace zelkora
