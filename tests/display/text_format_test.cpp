#include "display/text_format.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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

// The number texts are printed with the C library's printf of the float
// widened to a double, which must be what std::to_chars gives for the float
// itself, in both forms and at every precision the texts take: over a spread
// of bit patterns of every sign and size, and the sixty-fourths and
// hundredths of the game's positions and speeds.
TEST(TextFormat, PrintfOfTheWidenedFloatIsToCharsOfTheFloat) {
    std::vector<float> values;
    for (std::uint64_t bits = 0; bits < 0x100000000u; bits += 40009) {
        float v;
        const auto word = static_cast<std::uint32_t>(bits);
        std::memcpy(&v, &word, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    for (int i = -1200 * 100; i <= 1200 * 100; i += 7) {
        values.push_back(static_cast<float>(i) / 100.0f);
        values.push_back(static_cast<float>(i) / 64.0f);
    }
    int differ = 0;
    for (float v : values)
        for (int precision = 0; precision <= 6; ++precision)
            for (auto [format, form] : {std::pair{std::chars_format::scientific, "%.*e"},
                                        std::pair{std::chars_format::fixed, "%.*f"}}) {
                if (format == std::chars_format::fixed && std::fabs(v) > 1e12f) continue;
                char expected[400] = {}, printed[400] = {};
                std::to_chars(expected, expected + sizeof expected - 1, v, format, precision);
                std::snprintf(printed, sizeof printed, form, precision, static_cast<double>(v));
                if (std::strcmp(expected, printed) != 0 && ++differ <= 10)
                    ADD_FAILURE() << expected << " printed as " << printed;
            }
    EXPECT_EQ(differ, 0);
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
