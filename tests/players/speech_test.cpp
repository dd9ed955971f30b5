#include "players/speech.h"

#include "engine/new_game.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora::testing {
namespace {

struct Stage {
    Stage() {
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        h.ctx.state.playerCount = 3;
        h.ctx.state.turn = 5;
    }
    GameState& g() { return h.ctx.state; }
    // Every line that is not blank on the screen, in order.
    std::vector<std::string> shownLines() const {
        std::vector<std::string> lines;
        for (int r = 1; r <= TextScreen::rows; ++r)
            if (!h.row(r).empty()) lines.push_back(h.row(r));
        return lines;
    }
    GameHarness h;
};

using Lines = std::vector<std::string>;

TEST(Speech, LineIsShortNameAndTextInBrackets) {
    Stage s;
    EXPECT_EQ(utf8(speechLine(s.h.ctx, 2, PMSUP)), "  ぺるね「スピードアップ！」");
    EXPECT_EQ(utf8(speechLine(s.h.ctx, 3, PMTNG)), "  ろこな「とれないわ(--」");
    EXPECT_EQ(speechLine(s.h.ctx, 1, PMSUP), "");
    s.g().players[3].shortName.clear();
    EXPECT_EQ(utf8(speechLine(s.h.ctx, 3, PMHELLO)), "  「おてやわらかに」");
}

TEST(Speech, SpeedChangeChoosesTheKey) {
    struct Case {
        float before, now;
        Lines shown;
    };
    const Case cases[] = {
        {10, 10.5f, {"  ぺるね「スピードアップ！」"}},
        {10, 10, {"  ぺるね「キープ、キープ」"}},
        {10, 9.5f, {"  ぺるね「ブレーキ！」"}},
    };
    for (const Case& c : cases) {
        Stage s;
        s.g().currentPlayer = 2;
        s.g().at(2, 4).speed = c.before;
        s.g().at(2, 5).speed = c.now;
        speakSpeed(s.h.ctx);
        EXPECT_EQ(s.shownLines(), c.shown) << c.before << " -> " << c.now;
    }
}

TEST(Speech, AnEmptyLineSaysNothing) {
    Stage s;
    s.g().currentPlayer = 2;
    s.g().players[2].speech[PMSKEEP].clear();
    speakSpeed(s.h.ctx);
    s.g().currentPlayer = 1;
    speakTarget(s.h.ctx, 1);
    speakRank(s.h.ctx, 1);
    EXPECT_EQ(s.shownLines(), Lines{});
}

TEST(Speech, TargetCries) {
    struct Case {
        int taken;
        Lines shown;
    };
    const Case cases[] = {
        {1, {"  ろこな「とれたましたわ」"}},
        {0, {"  ろこな「とれないわ(--」"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        Stage s;
        s.g().currentPlayer = 3;
        speakTarget(s.h.ctx, c.taken);
        EXPECT_EQ(s.shownLines(), c.shown) << c.taken;
    }
}

TEST(Speech, PlaceWordsByPlaceAndPlayerCount) {
    struct Case {
        int players, place;
        Lines shown;
    };
    const Case cases[] = {
        {1, 1, {"      ぺるね「１位だぁ！」"}},
        {2, 2, {"      ぺるね「ビリだぁ(;_;)」"}},
        {3, 2, {"      ぺるね「まぁまぁかな」"}},
        {3, 3, {"      ぺるね「ビリだぁ(;_;)」"}},
    };
    for (const Case& c : cases) {
        Stage s;
        s.g().playerCount = static_cast<Int>(c.players);
        s.g().currentPlayer = 2;
        speakRank(s.h.ctx, c.place);
        EXPECT_EQ(s.shownLines(), c.shown) << c.players << " players, place " << c.place;
    }
}

TEST(Speech, GreetingOfTheComputerPlayers) {
    Stage s;
    s.h.keys.press();
    greetPlayers(s.h.ctx);
    EXPECT_EQ(s.h.keys.waits, 1);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(s.h.row(r), "");
    const Lines expected{"   ☆ﾐ ゲーム開始ですぅ(^^)",
                         "   ☆ﾐ コンピュータプレーヤーからのあいさつです",
                         "     ﾌﾟﾚｰﾔｰ 2",
                         "        ぺるね「イっきまーす」",
                         "     ﾌﾟﾚｰﾔｰ 3",
                         "        ろこな「おてやわらかに」"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.h.row(5 + i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(s.h.findInRow(11, "HITANY"), 30);
}

TEST(Speech, GreetingWithoutComputerPlayersDoesNotWait) {
    Stage s;
    s.g().players[2].kind = "MAN";
    s.g().players[3].kind = "MAN";
    greetPlayers(s.h.ctx);
    EXPECT_EQ(s.h.keys.waits, 0);
    EXPECT_EQ(s.shownLines(), Lines{"   ☆ﾐ ゲーム開始ですぅ(^^)"});
}

TEST(Speech, GreetingOfASilentComputerPlayerKeepsItsLine) {
    Stage s;
    s.g().playerCount = 2;
    s.g().players[2].speech[PMHELLO].clear();
    s.h.keys.press();
    greetPlayers(s.h.ctx);
    EXPECT_EQ(s.h.row(7), "     ﾌﾟﾚｰﾔｰ 2");
    EXPECT_EQ(s.h.row(8), "");
    EXPECT_EQ(s.h.findInRow(9, "HITANY"), 30);
}

} // namespace
} // namespace zelkora::testing
