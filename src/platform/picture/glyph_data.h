// The 16-dot font as compact data made at build time, for a program that
// reads no font files (the browser's): the glyph of every character that
// differs from the box of a missing one, bit-packed.
//
// Layout: 32 bytes, a bit for each single byte (the top bit of the first byte
// is byte 0x00); 1,920 bytes, a bit for each double-byte place (60 lead bytes
// 0x81-0x9F, 0xE0-0xFC, times 256 trail bytes); then the glyphs of the set
// bits in that order: 16 bytes for a single byte, a row each, and 32 for a
// double-byte character, each row's left half first. The leftmost pixel is
// the top bit.
#pragma once

#include "platform/picture/font.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelkora {

std::vector<std::uint8_t> glyphDataOf(const Font& font);
// The font the data holds; places the data lacks (or cut data) stay boxes.
Font fontFromGlyphData(std::span<const std::uint8_t> data);

// The glyph data the build put into the program (tools/make_glyph_data.cpp),
// in a build that reads no font files.
std::span<const std::uint8_t> builtInGlyphData();

} // namespace zelkora
