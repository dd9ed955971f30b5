#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

TEST(TextEncoding, RoundTripOfTheGamesCharacters) {
    const std::string texts[] = {"ゼルコラ", "ｳﾙｳﾙ", "－１２", "１～２", "☆★▼←→↑↓", "ABC 123"};
    for (const std::string& text : texts) {
        auto cp932 = utf8ToCp932(text);
        ASSERT_TRUE(cp932) << text;
        EXPECT_EQ(cp932ToUtf8(*cp932), text);
    }
    EXPECT_EQ("ｳ"_sj.cp932(), "\xB3");
    EXPECT_EQ("－"_sj.cp932(), "\x81\x7C");
    EXPECT_EQ("～"_sj.cp932(), "\x81\x60");
}

TEST(TextEncoding, CharactersWithoutACp932FormAreRefusedOrReplaced) {
    EXPECT_FALSE(utf8ToCp932("a😀b"));
    EXPECT_FALSE(utf8ToCp932("\xFF"));
    EXPECT_EQ(utf8ToCp932Lossy("a😀b"), "a?b");
}

// What only one encoding explains: strict UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF) and text made of defined CP932
// characters. Half-width katakana pairs are both.
TEST(TextEncoding, ValidityInEachEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8, cp932;
    };
    const Case cases[] = {
        {"ASCII", "NAME=A", true, true},
        {"hiragana in UTF-8", "やあ", true, false},
        {"katakana in UTF-8, whose bytes are CP932 too", "ゼルコラ", true, true},
        {"Japanese in CP932", "ゼルコラ"_sj.cp932(), false, true},
        {"half-width katakana in CP932", "ﾃｽﾃｽﾐｱ"_sj.cp932(), true, true},
        {"an overlong slash (CP932 ﾀｯ)", "\xC0\xAF", false, true},
        {"an overlong three-byte form", "\xE0\x80\xAF", false, true},
        {"a surrogate", "\xED\xA0\x80", false, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, false},
        {"a lone lead byte at the end", "A\x82", false, false},
        {"an undefined CP932 pair", "\x85\x40", false, false},
        {"bytes CP932 leaves undefined", "\x80\xA0\xFD", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.utf8) << c.what;
        EXPECT_EQ(isValidCp932(c.bytes), c.cp932) << c.what;
    }
}

TEST(TextEncoding, InvalidCp932BytesBecomeReplacementCharacters) {
    EXPECT_EQ(cp932ToUtf8("A\x81"), "A\xEF\xBF\xBD");
    EXPECT_TRUE(isValidUtf8("ゼルコラ"));
    EXPECT_FALSE(isValidUtf8("\x83\x5B"));
}

const GameText& cardPrompt() {
    return "どのカードを切りますか？"_sj;
}

TEST(TextEncoding, EachLiteralIsOneTextConvertedOnce) {
    const GameText& first = cardPrompt();
    const GameText& again = cardPrompt();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first.cp932(), &again.cp932());
    EXPECT_EQ(first.cp932(), *utf8ToCp932("どのカードを切りますか？"));
    EXPECT_EQ(first.utf8(), "どのカードを切りますか？");
    EXPECT_NE(&"あ"_sj, &"い"_sj);
}

} // namespace
} // namespace zelkora
