#include "display/speech.h"

#include "display/text_windows.h"
#include "engine/new_game.h"
#include "session/game_log.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora::testing {
namespace {

using Lines = std::vector<std::string>;

// Turn 5 of a game of three players with the built-in characters and the
// game log open.
struct Stage {
    Stage() {
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        backupOldLog(h.ctx);
        openLog(h.ctx);
        h.ctx.state.playerCount = 3;
        h.ctx.state.turn = 5;
    }
    GameState& g() { return h.ctx.state; }
    // Every line of the text screen that is not blank, in order.
    Lines screenLines() const {
        Lines lines;
        for (int r = 1; r <= TextScreen::rows; ++r)
            if (!h.row(r).empty()) lines.push_back(h.row(r));
        return lines;
    }
    Lines logLines() {
        closeLog(h.ctx);
        return h.fileLines("ZELKORA.LOG");
    }
    GameHarness h;
};

// The same stage in the middle of a turn, with the message window open.
struct InTurn : Stage {
    InTurn() {
        h.ctx.windows.currentWindow = 1;
        clearWindow(h.ctx);
    }
    // Every line of the message window's text area (rows 19-23, columns
    // 3-70) that is not blank, in order.
    Lines windowLines() const {
        Lines lines;
        for (int r = 19; r <= 23; ++r) {
            std::string bytes;
            for (int c = 3; c <= 70; ++c)
                bytes.push_back(static_cast<char>(h.machine.screen.cell(r, c).byte));
            std::string text = utf8(bytes);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) lines.push_back(text);
        }
        return lines;
    }
    // What is said is shown in the window and written to the log alike.
    void expectSaid(const Lines& lines) {
        EXPECT_EQ(windowLines(), lines);
        EXPECT_EQ(logLines(), lines);
    }
};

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
        Lines said;
    };
    const Case cases[] = {
        {10, 10.5f, {"  ぺるね「スピードアップ！」"}},
        {10, 10, {"  ぺるね「キープ、キープ」"}},
        {10, 9.5f, {"  ぺるね「ブレーキ！」"}},
    };
    for (const Case& c : cases) {
        InTurn s;
        s.g().currentPlayer = 2;
        s.g().at(2, 4).speed = c.before;
        s.g().at(2, 5).speed = c.now;
        speakSpeed(s.h.ctx);
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        s.expectSaid(c.said);
    }
}

TEST(Speech, AnEmptyLineSaysNothing) {
    InTurn s;
    s.g().currentPlayer = 2;
    s.g().players[2].speech[PMSKEEP].clear();
    speakSpeed(s.h.ctx);
    s.g().currentPlayer = 1;
    speakTarget(s.h.ctx, 1);
    speakRank(s.h.ctx, 1);
    s.expectSaid({});
}

TEST(Speech, TargetCries) {
    struct Case {
        int taken;
        Lines said;
    };
    const Case cases[] = {
        {1, {"  ろこな「とれたましたわ」"}},
        {0, {"  ろこな「とれないわ(--」"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        InTurn s;
        s.g().currentPlayer = 3;
        speakTarget(s.h.ctx, c.taken);
        SCOPED_TRACE(c.taken);
        s.expectSaid(c.said);
    }
}

TEST(Speech, PlaceWordsByPlaceAndPlayerCount) {
    struct Case {
        int players, place;
        Lines said;
    };
    const Case cases[] = {
        {1, 1, {"      ぺるね「１位だぁ！」"}},
        {2, 2, {"      ぺるね「ビリだぁ(;_;)」"}},
        {3, 2, {"      ぺるね「まぁまぁかな」"}},
        {3, 3, {"      ぺるね「ビリだぁ(;_;)」"}},
    };
    for (const Case& c : cases) {
        InTurn s;
        s.g().playerCount = static_cast<Int>(c.players);
        s.g().currentPlayer = 2;
        speakRank(s.h.ctx, c.place);
        SCOPED_TRACE(std::to_string(c.players) + " players, place " + std::to_string(c.place));
        s.expectSaid(c.said);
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
    EXPECT_EQ(s.logLines(), expected); // the key prompt is not logged
}

TEST(Speech, GreetingWithoutComputerPlayersDoesNotWait) {
    Stage s;
    s.g().players[2].kind = "MAN";
    s.g().players[3].kind = "MAN";
    greetPlayers(s.h.ctx);
    EXPECT_EQ(s.h.keys.waits, 0);
    EXPECT_EQ(s.screenLines(), Lines{"   ☆ﾐ ゲーム開始ですぅ(^^)"});
    EXPECT_EQ(s.logLines(), Lines{"   ☆ﾐ ゲーム開始ですぅ(^^)"});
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
    EXPECT_EQ(s.logLines(),
              (Lines{"   ☆ﾐ ゲーム開始ですぅ(^^)", "   ☆ﾐ コンピュータプレーヤーからのあいさつです",
                     "     ﾌﾟﾚｰﾔｰ 2", "      "}));
}

} // namespace
} // namespace zelkora::testing
