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
