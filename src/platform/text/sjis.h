// Shift-JIS (CP932) byte classes. Inside the game every text is CP932, so these
// few rules are what tells a one-column character from a two-column one.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelkora {

// First byte of a double-byte character.
constexpr bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Second byte of a double-byte character.
constexpr bool isTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Byte length (1 or 2) of the character that starts at `at`. A lead byte
// without a valid trail byte counts as a single byte, so broken text never
// swallows the character after it.
inline std::size_t charLength(std::string_view text, std::size_t at) {
    if (at + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[at])) &&
        isTrailByte(static_cast<unsigned char>(text[at + 1])))
        return 2;
    return 1;
}

// Number of characters, a double-byte character counting as one.
inline std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
        ++n;
    return n;
}

} // namespace zelkora
