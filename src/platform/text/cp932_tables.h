// The tables between CP932 and Unicode. The build makes them from the C
// library's own conversion (tools/make_cp932_tables.cpp), so the program
// opens no conversion module when it runs, and converts the same way where
// the C library has no CP932 at all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zelkora::cp932 {

inline constexpr int leadCount = 60;   // 0x81-0x9F and 0xE0-0xFC
inline constexpr int trailCount = 188; // 0x40-0xFC but 0x7F
inline constexpr std::size_t pairCount = leadCount * trailCount;

// The code point of each single byte; 0 where CP932 has none (and for 0).
extern const std::uint16_t singleCodePoints[256];
// The code point of each double-byte code, at its pairIndex; 0 where none.
extern const std::uint16_t pairCodePoints[pairCount];
// Code point << 16 | CP932 code for every code point from U+0080 that has a
// CP932 form, in the order of the code points. Where several codes stand for
// one character, the one the C library chooses.
extern const std::size_t codeCount;
extern const std::uint32_t codesByCodePoint[];

// The place of a double-byte code (a lead and a trail byte of sjis.h).
constexpr std::size_t pairIndex(unsigned char lead, unsigned char trail) {
    const int l = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
    const int t = trail < 0x7F ? trail - 0x40 : trail - 0x41;
    return static_cast<std::size_t>(l * trailCount + t);
}

} // namespace zelkora::cp932
