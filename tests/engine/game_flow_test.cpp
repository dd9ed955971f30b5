#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

TEST(GameFlow, QuitFromTheMenuEndsTheProgram) {
    GameHarness h;
    h.keys.press().type("9").type("Y");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, 0);
}

} // namespace
} // namespace zelkora::testing

namespace zelkora::testing {
namespace {

TEST(GameFlow, AfterARaceTheTitleComesBack) {
    GameHarness h;
    // title, game 1, the setup changed to one human player and accepted
    h.keys.press().type("1").type("1").type("1").type("1").enter();
    for (int turn = 1; turn <= 25; ++turn)
        h.keys.type("1").press(); // the card and its announcement
    // the final results, and the key a human in the last place presses after them
    h.keys.press(2);
    h.keys.check([&] { EXPECT_EQ(h.row(6), "          ゴール寸前でとめる「寸止め」ゲーム"); });
    h.keys.press().type("9").type("Y");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_EQ(h.ctx.state.seriesIndex, 2);
}

} // namespace
} // namespace zelkora::testing

namespace zelkora::testing {
namespace {

// The program around the game hears of a game begun as soon as its log is
// there (before the greetings wait for a key), of a race when its results
// have been shown, and of the game's end once its log is closed.
TEST(GameFlow, TheEventsOfAGameComeWhenTheyHaveHappened) {
    auto listen = [](GameHarness& h, std::vector<std::string>& heard) {
        GameState& g = h.ctx.state;
        h.ctx.events.gameBegun = [&](Context&) {
            heard.push_back("begun");
            EXPECT_TRUE(h.fileExists("ZELKORA.LOG"));
            EXPECT_NE(g.logFileNumber, 0);
        };
        h.ctx.events.raceFinished = [&](Context&) {
            heard.push_back("race");
            EXPECT_EQ(g.gameOver, 1);
            EXPECT_EQ(g.players[1].rank, 1);
        };
        h.ctx.events.gameEnded = [&](Context&) {
            heard.push_back("ended");
            EXPECT_EQ(g.logFileNumber, 0);
        };
    };
    {
        GameHarness h;
        std::vector<std::string> heard;
        listen(h, heard);
        // title, game 1, the set-up of three players as it is
        h.keys.press().type("1").enter();
        h.keys.check([&] {
            EXPECT_NE(h.screenText().find("コンピュータプレーヤーからのあいさつです"),
                      std::string::npos);
            EXPECT_EQ(heard, std::vector<std::string>{"begun"}) << "at the greetings' key";
        });
        h.runProgram();
    }
    GameHarness h;
    std::vector<std::string> heard;
    listen(h, heard);
    h.keys.press().type("1").type("1").type("1").type("1").enter();
    for (int turn = 1; turn <= 25; ++turn)
        h.keys.type("1").press();
    h.keys.check(
        [&] { EXPECT_EQ(heard, std::vector<std::string>{"begun"}) << "the results' key"; });
    h.keys.press();
    h.keys.check([&] {
        EXPECT_EQ(heard, (std::vector<std::string>{"begun", "race", "ended"}))
            << "the last-placed human's key after the results";
    });
    h.keys.press(2).type("9").type("Y");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(heard, (std::vector<std::string>{"begun", "race", "ended"}));
}

} // namespace
} // namespace zelkora::testing
