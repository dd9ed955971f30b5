#include "engine/new_game.h"
#include "session/game_selection.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

// Up to the menu: the title screen's key.
GameHarness& toMenu(GameHarness& h) {
    h.keys.press();
    return h;
}

TEST(GameSelection, MenuShowsTheFourGamesAndQuits) {
    GameHarness h;
    toMenu(h).keys.check([&] {
        EXPECT_EQ(h.row(4), "ゲームを選んでください(^^)");
        EXPECT_EQ(h.row(5), "  1:はじめてのあなたに");
        EXPECT_EQ(h.row(6), "      　ルール／トレーニングルール　（加減速のみ）　ターン／２５");
        EXPECT_EQ(h.row(14), "  4:上級レース（１～２（３）をマスターしたらどうぞ）");
        EXPECT_EQ(h.row(17), "  9:「ゼルコラ」終了");
        EXPECT_EQ(h.row(18), "(1-4,9)?");
    });
    h.keys.type("9").type(" y ");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);
    EXPECT_FALSE(h.fileExists("ZELKORA.LOG"));
}

TEST(GameSelection, QuitQuestionAnswers) {
    struct Case {
        const char* answer;
        bool quits;
    };
    const Case cases[] = {{"Y", true},  {"y", true},    {"  Y  ", true}, {"", true},
                          {"N", false}, {"yes", false}, {"x", false}};
    for (const Case& c : cases) {
        GameHarness h;
        toMenu(h).keys.type("9").type(c.answer);
        if (!c.quits)
            h.keys.check([&] { EXPECT_EQ(h.row(1), "ゲームを選んでください(^^)"); })
                .type("9")
                .type("Y");
        EXPECT_TRUE(h.runProgram()) << c.answer;
        EXPECT_EQ(h.keys.pending(), 0u) << c.answer;
    }
}

TEST(GameSelection, EntriesOutsideTheMenuAskAgain) {
    for (const char* entry : {"6", "8", "0", "-1", "abc"}) {
        GameHarness h;
        toMenu(h).keys.type(entry).type("9").type("Y");
        EXPECT_TRUE(h.runProgram()) << entry;
        EXPECT_EQ(h.keys.pending(), 0u) << entry;
    }
}

// The dialogue alone, from a fresh program; true when it returned normally.
bool select(GameHarness& h) {
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    try {
        selectGame(h.ctx);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    } catch (const ProgramEnd&) {
        return false;
    }
}

void toSetup(GameHarness& h, const char* choice) {
    h.keys.type(choice);
}

TEST(GameSelection, CourseAnnouncementAndSetupScreen) {
    GameHarness h;
    toSetup(h, "1");
    h.keys.check([&] {
        EXPECT_EQ(h.row(1), "コースは、");
        EXPECT_EQ(h.ctx.machine.screen.cell(1, 11).byte, ' ') << "the blank after the comma";
        EXPECT_EQ(h.row(2), "  はじめてのあなたに");
        EXPECT_EQ(h.colourAt(2, 3), 7 + 16);
        EXPECT_EQ(h.row(3), " になりました");
        EXPECT_EQ(h.row(6), "☆ﾐ 設定項目についての情報 ☆ﾐ");
        EXPECT_EQ(h.row(8), "参加人数は 3 人です");
        EXPECT_EQ(h.colourAt(8, 12), 7 + 16);
        EXPECT_EQ(h.colourAt(8, 14), 7);
        EXPECT_EQ(h.row(10), "プレーヤー情報");
        EXPECT_EQ(h.row(11), "１／あなた          ／人間");
        EXPECT_EQ(h.row(12), "２／ぺるねちゃん    ／コンピュータプレーヤー");
        EXPECT_EQ(h.row(13), "３／ろこなちゃん    ／コンピュータプレーヤー");
        EXPECT_EQ(h.row(15), " これでよろしいですか？");
        EXPECT_EQ(h.row(16), "   Yes:[RET] or 0");
        EXPECT_EQ(h.row(17), "   No:1?");
    });
    h.keys.enter();
    ASSERT_TRUE(select(h));
    EXPECT_EQ(h.ctx.state.menuChoice, 1);
    EXPECT_EQ(h.ctx.state.rules.ruleLevel, 1);
    EXPECT_EQ(h.ctx.state.playerCount, 3);
    EXPECT_EQ(h.ctx.state.players[1].shortName, h.ctx.state.players[1].name.substr(0, 8));
}

TEST(GameSelection, TheHiddenFifthGameAnnouncesAnEmptyTitle) {
    GameHarness h;
    toSetup(h, "5");
    h.keys.check([&] {
        EXPECT_EQ(h.row(2), "");
        EXPECT_EQ(h.ctx.machine.screen.cell(2, 1).colour, 7 + 16);
    });
    h.keys.enter();
    ASSERT_TRUE(select(h));
    EXPECT_EQ(h.ctx.state.rules.ruleLevel, 3);
    EXPECT_EQ(h.ctx.state.rules.course, 3);
}

TEST(GameSelection, ChangingCountNameAndKind) {
    GameHarness h;
    toSetup(h, "2");
    h.keys.type("1").type("1").type("0").type("4").type("2"); // count: 0, 4 refused, then 2
    h.keys.type("1").type("2").type("3").type("2");           // name: player 3 refused, then 2
    h.keys.type("ぺるねちゃん二号機のなまえ").type("0");
    h.keys.type("1").type("3").type("1").type("1"); // kind of player 1 to human
    h.keys.type("1").type("3").type("2").type("2"); // kind of player 2 to computer
    h.keys.check([&] {
        EXPECT_EQ(h.row(1), "☆ﾐ 設定項目についての情報 ☆ﾐ");
        EXPECT_EQ(h.row(3), "参加人数は 2 人です");
        EXPECT_EQ(h.row(7), "２／ぺるねちゃん二号／コンピュータプレーヤー");
        EXPECT_EQ(h.row(8), "");
    });
    h.keys.type("0");
    ASSERT_TRUE(select(h));
    const GameState& g = h.ctx.state;
    EXPECT_EQ(g.playerCount, 2);
    EXPECT_EQ(g.players[2].name, sj("ぺるねちゃん二号"));
    EXPECT_EQ(g.players[2].shortName, sj("ぺるね")) << "a set short name stays";
    EXPECT_EQ(g.players[1].kind, "MAN");
}

TEST(GameSelection, NameIsCutAtSixteenBytesEvenInsideACharacter) {
    GameHarness h;
    toSetup(h, "1");
    h.keys.type("1").type("2").type("1").type("abcdefghijklmnoあ").type("").type("0");
    ASSERT_TRUE(select(h));
    const GameState& g = h.ctx.state;
    EXPECT_EQ(g.players[1].name.size(), 16u);
    EXPECT_EQ(g.players[1].name.substr(0, 15), "abcdefghijklmno");
    EXPECT_EQ(g.players[1].shortName, "abcdefgh");
}

TEST(GameSelection, AnEmptyNameKeepsTheCurrentOne) {
    GameHarness h;
    toSetup(h, "1");
    h.keys.type("1").type("2").type("2").type("");
    h.keys.check([&] {
        EXPECT_NE(
            h.screenText().find("　「ぺるねちゃん」よろしいですか？ Yes:0 or [RET] / No:1 (0-1)?"),
            std::string::npos);
    });
    h.keys.enter().enter();
    ASSERT_TRUE(select(h));
    EXPECT_EQ(h.ctx.state.players[2].name, sj("ぺるねちゃん"));
}

TEST(GameSelection, KindChangeScreen) {
    GameHarness h;
    toSetup(h, "1");
    h.keys.type("1").type("3").type("2");
    h.keys.check([&] {
        std::string screen = h.screenText();
        EXPECT_NE(screen.find(
                      "プレーヤー 2 は、現在\nコンピュータ\nのプレーヤーです\n\n変更しますか？\n\n"
                      "1:人間\n2:コンピュータ\n　[ﾘﾀｰﾝのみ or 0]:変更せずにそのまま]?"),
                  std::string::npos)
            << screen;
    });
    h.keys.type("5").type("").enter();
    ASSERT_TRUE(select(h));
    EXPECT_EQ(h.ctx.state.players[2].kind, "COM");
}

} // namespace
} // namespace zelkora::testing
