#include "display/text_format.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

TEST(TextFormat, FormatNumber) {
    EXPECT_EQ(formatNumber(7, 0), "7");
    EXPECT_EQ(formatNumber(-5, 3), " -5");
    EXPECT_EQ(formatNumber(1234, 2), "1234");
    EXPECT_EQ(formatNumber(351, 5), "  351");
}

TEST(TextFormat, PadTextCountsBytesAndMaySplitACharacter) {
    EXPECT_EQ(padText("加速"_sj.cp932(), 10), "加速"_sj.cp932() + "      ");
    EXPECT_EQ(padText("ぺるねちゃん"_sj.cp932(), 16), "ぺるねちゃん"_sj.cp932() + "    ");
    std::string cut = padText("あいう"_sj.cp932(), 3);
    EXPECT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut, ("あいう"_sj.cp932()).substr(0, 3));
    EXPECT_EQ(padText("", 2), "  ");
}

TEST(TextFormat, ToFullWidth) {
    EXPECT_EQ(toFullWidth("12"), "１２"_sj.cp932());
    EXPECT_EQ(toFullWidth("-5"), "－５"_sj.cp932());
    EXPECT_EQ(toFullWidth(" "), "　"_sj.cp932());
    EXPECT_EQ(toFullWidth("加"_sj.cp932()), "加"_sj.cp932());
}

TEST(TextFormat, SignedAndPrintedNumbers) {
    EXPECT_EQ(signedNumber(3), " 3");
    EXPECT_EQ(signedNumber(0), " 0");
    EXPECT_EQ(signedNumber(-10), "-10");
    EXPECT_EQ(printedNumber(12), " 12 ");
}

TEST(TextFormat, RealNumberText) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, " 12.5"},
        {20.0f, " 20"},
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0.0f, " 0"},
        {-6.0f, "-6"},
        {350.7f, " 350.7"},
        {1234.5f, " 1234.5"},
        {0.1f, " .1"},
        {-1.5f, "-1.5"},
        {1234567.0f, " 1234567"},
        {-0.0f, " 0"},
        {1.00000012f, " 1"},
        {10000001.0f, " 1E+07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(realNumberText(c.value), c.text) << c.value;
}

TEST(TextFormat, LeadingNumberReadsLikeVal) {
    EXPECT_EQ(leadingNumber("3"), 3.0);
    EXPECT_EQ(leadingNumber(" 2.6abc"), 2.6);
    EXPECT_EQ(leadingNumber("X"), 0.0);
    EXPECT_EQ(leadingNumber("-12"), -12.0);
    EXPECT_EQ(leadingNumber(".5"), 0.5);
    EXPECT_EQ(leadingNumber(""), 0.0);
    EXPECT_EQ(leadingNumber("5PERUNEX"), 5.0);
}

TEST(TextFormat, ParseNumberWantsTheWholeText) {
    double v = 0;
    EXPECT_TRUE(parseNumber(" 2.5 ", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(parseNumber("-1", v));
    EXPECT_FALSE(parseNumber("12a", v));
    EXPECT_FALSE(parseNumber("abc", v));
    EXPECT_FALSE(parseNumber("", v));
    EXPECT_FALSE(parseNumber("-", v));
}

TEST(TextFormat, TrimAndUpperCase) {
    EXPECT_EQ(trimBlanks("  y  "), "y");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(toUpperAscii("abc"), "ABC");
    // The trail byte 0x61 ('a') of a double-byte character must stay.
    std::string kanji = "\x88\x61";
    EXPECT_EQ(toUpperAscii(kanji), kanji);
}

TEST(TextFormat, FillInReplacesTheNamedFigures) {
    const Figures figures = {{"goal", "500"}, {"turns", "25"}};
    struct Case {
        std::string text;
        std::string filled;
    };
    const Case cases[] = {
        {"{turns}ターン、ゴール {goal}"_sj.cp932(), "25ターン、ゴール 500"_sj.cp932()},
        {"{goal}{goal}", "500500"},
        {"{lap} {goal", "{lap} {goal"}, // no figure, no mark
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillIn(c.text, figures), c.filled) << c.text;
    // The second byte of "＋" (81 7B) is a brace: what follows it is no mark.
    const std::string plus = "＋"_sj.cp932();
    ASSERT_EQ(plus, "\x81{");
    EXPECT_EQ(fillIn(plus + "goal}", figures), plus + "goal}");
    EXPECT_EQ(fillIn(plus + "{goal}", figures), plus + "500");
}

} // namespace
} // namespace zelkora
