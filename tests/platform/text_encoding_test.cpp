#include "platform/text_encoding.h"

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
    EXPECT_EQ("ｳ"_sj, "\xB3");
    EXPECT_EQ("－"_sj, "\x81\x7C");
    EXPECT_EQ("～"_sj, "\x81\x60");
}

TEST(TextEncoding, CharactersWithoutACp932FormAreRefusedOrReplaced) {
    EXPECT_FALSE(utf8ToCp932("a😀b"));
    EXPECT_FALSE(utf8ToCp932("\xFF"));
    EXPECT_EQ(utf8ToCp932Lossy("a😀b"), "a?b");
}

TEST(TextEncoding, InvalidCp932BytesBecomeReplacementCharacters) {
    EXPECT_EQ(cp932ToUtf8("A\x81"), "A\xEF\xBF\xBD");
    EXPECT_TRUE(isValidUtf8("ゼルコラ"));
    EXPECT_FALSE(isValidUtf8("\x83\x5B"));
}

} // namespace
} // namespace zelkora
