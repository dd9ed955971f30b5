#include "platform/machine/typed_text.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

// The typed keys' CP932 bytes; "!" for a refused character.
std::vector<std::string> typed(std::string_view utf8) {
    std::vector<std::string> out;
    for (const std::optional<Key>& key : typedCharacters(utf8)) {
        if (!key) {
            out.push_back("!");
            continue;
        }
        EXPECT_EQ(key->kind, Key::Kind::Char);
        out.push_back(key->text);
    }
    return out;
}

using Texts = std::vector<std::string>;

// An input method hands over a whole word at once.
TEST(TypedText, AWordFromAnInputMethodIsOneKeyACharacter) {
    EXPECT_EQ(typed("ゼルコラ"), (Texts{"\x83\x5B", "\x83\x8B", "\x83\x52", "\x83\x89"}));
    EXPECT_EQ(typed("ｱ1a "), (Texts{"\xB1", "1", "a", " "}));
    EXPECT_EQ(typed("①"), (Texts{"\x87\x40"}));
}

TEST(TypedText, CharactersWithoutACp932FormAreRefusedInTheirPlace) {
    EXPECT_EQ(typed("a\xF0\x9F\x98\x80"
                    "b"),
              (Texts{"a", "!", "b"}));
    EXPECT_EQ(typed("é한"), (Texts{"!", "!"}));
}

TEST(TypedText, BrokenBytesAreRefusedNeverGarbled) {
    EXPECT_EQ(typed("\xFF\x80z"), (Texts{"!", "!", "z"}));
    EXPECT_EQ(typed("\xE3\x81"), (Texts{"!"}));
    EXPECT_EQ(typed("\xE3\x81x"), (Texts{"!", "x"}));
    EXPECT_TRUE(typed("").empty());
}

TEST(TypedText, CharacterLengths) {
    EXPECT_EQ(utf8CharacterLength('a'), 1u);
    EXPECT_EQ(utf8CharacterLength(0xC3), 2u);
    EXPECT_EQ(utf8CharacterLength(0xE3), 3u);
    EXPECT_EQ(utf8CharacterLength(0xF0), 4u);
    EXPECT_EQ(utf8CharacterLength(0x80), 0u);
    EXPECT_EQ(utf8CharacterLength(0xC0), 0u);
    EXPECT_EQ(utf8CharacterLength(0xF5), 0u);
}

} // namespace
} // namespace zelkora
