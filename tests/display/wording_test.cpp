#include "display/wording.h"

#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

// A run in Japanese (no catalog) and one in a language of Latin letters.
struct Runs {
    Runs() { latin.ctx.catalog = &latinCatalog; }
    Catalog latinCatalog{parsePo("msgid \"\"\nmsgstr \"X-Writing: latin\\n\"\n")};
    GameHarness japanese, latin;
};

TEST(Wording, LatinWritingSetsANumberApartFromTheWordItWouldTouch) {
    Runs runs;
    struct Case {
        const char* left;
        const char* right;
        const char* latin;
    } cases[] = {
        {"Up", "9", "Up 9"},
        {"Down", "-19", "Down -19"},
        {"Player", "1", "Player 1"},
        {"PL.1", "You", "PL.1 You"},
        {"2", "Perune  ", "2 Perune  "},
        // Already apart, or not a word and a number.
        {"Dist", " 20", "Dist 20"},
        {"Player ", "1", "Player 1"},
        {"Hull:", "100", "Hull:100"},
        {"Player", "You", "PlayerYou"},
        {"Down", "-", "Down-"},
        {"1", "", "1"},
        {"", "9", "9"},
        // Double-byte characters are no letters, not even where their second
        // byte is the code of one (ア is 83 41, "A").
        {"→", "2", "→2"},
        {"1", "ぺるね", "1ぺるね"},
        {"ア", "9", "ア9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "|" + c.right);
        EXPECT_EQ(utf8(joinWords(runs.latin.ctx, sj(c.left), sj(c.right))), c.latin);
        EXPECT_EQ(joinWords(runs.japanese.ctx, sj(c.left), sj(c.right)), sj(c.left) + sj(c.right));
    }
}

TEST(Wording, NumbersAmongWordsAreFullWidthOnlyInJapanese) {
    Runs runs;
    EXPECT_EQ(numberAmongWords(runs.japanese.ctx, 12), sj("１２"));
    EXPECT_EQ(numberAmongWords(runs.japanese.ctx, -3), sj("－３"));
    EXPECT_EQ(numberAmongWords(runs.japanese.ctx, 2, 3), sj("　　２"));
    EXPECT_EQ(numberAmongWords(runs.latin.ctx, 12), "12");
    EXPECT_EQ(numberAmongWords(runs.latin.ctx, -3), "-3");
    EXPECT_EQ(numberAmongWords(runs.latin.ctx, 2, 3), "  2");
}

TEST(Wording, OnlyLatinWritingPutsABlankBeforeTheQuote) {
    Runs runs;
    EXPECT_EQ(nameBeforeQuote(runs.japanese.ctx, sj("ぺるね")), sj("ぺるね"));
    EXPECT_EQ(nameBeforeQuote(runs.latin.ctx, "Perune"), "Perune ");
    // A speaker without a name has nothing to keep apart.
    EXPECT_EQ(nameBeforeQuote(runs.latin.ctx, ""), "");
}

} // namespace
} // namespace zelkora::testing
