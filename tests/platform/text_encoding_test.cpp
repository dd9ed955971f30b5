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
    EXPECT_EQ("ｳ"_sj.cp932(), "\xB3");
    EXPECT_EQ("－"_sj.cp932(), "\x81\x7C");
    EXPECT_EQ("～"_sj.cp932(), "\x81\x60");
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
