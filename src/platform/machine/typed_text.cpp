#include "platform/machine/typed_text.h"

#include "platform/text/text_encoding.h"

namespace zelkora {

std::size_t utf8CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::optional<Key> typedCharacter(std::string_view utf8Character) {
    if (utf8Character.size() == 1 && static_cast<unsigned char>(utf8Character[0]) < 0x80)
        return Key::character(std::string(utf8Character));
    auto cp932 = utf8ToCp932(utf8Character);
    if (!cp932 || cp932->empty()) return std::nullopt;
    return Key::character(*cp932);
}

std::vector<std::optional<Key>> typedCharacters(std::string_view utf8) {
    std::vector<std::optional<Key>> keys;
    while (!utf8.empty()) {
        std::size_t length = utf8CharacterLength(static_cast<unsigned char>(utf8[0]));
        std::size_t have = 1;
        while (have < length && have < utf8.size() &&
               (static_cast<unsigned char>(utf8[have]) & 0xC0) == 0x80)
            ++have;
        keys.push_back(have == length ? typedCharacter(utf8.substr(0, length)) : std::nullopt);
        utf8.remove_prefix(have);
    }
    return keys;
}

} // namespace zelkora
