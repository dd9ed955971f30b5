// Typed characters as the game holds them. Keyboards and input methods send
// UTF-8; the game keeps CP932, and a character without a CP932 form is
// refused whole rather than changed into another.
#pragma once

#include "platform/machine/keyboard.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace zelkora {

// The length of the UTF-8 character that `lead` begins; 0 for a byte that
// begins none.
std::size_t utf8CharacterLength(unsigned char lead);

// One whole UTF-8 character as the key the game receives, or nothing when
// the game cannot hold it.
std::optional<Key> typedCharacter(std::string_view utf8Character);

// Every character of a typed text, in order; a refused character (or a
// broken byte) is an empty entry in its place.
std::vector<std::optional<Key>> typedCharacters(std::string_view utf8);

} // namespace zelkora
