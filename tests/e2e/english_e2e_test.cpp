// The game in English, as a player who reads no Japanese starts it.
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

TEST(English, TheTitleAndTheMenuAreInEnglish) {
    TempDir dir;
    TmuxSession s(std::string(ZELKORA_BINARY) + " --lang=en", dir.path());

    ASSERT_TRUE(s.waitFor("Stop just short of the goal!")) << s.screen();
    ASSERT_TRUE(s.waitFor("HITANY"));
    EXPECT_TRUE(contains(s.screen(), "(Stop a game with [CTRL]+[C].")) << s.screen();
    s.type("x");

    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    std::string menu = s.screen();
    for (const char* entry :
         {"Choose a game (^^)", "  1:For first-timers", "  2:For those aiming a bit higher",
          "  3:Endurance (2 on a long course)", "  4:Advanced race (once you master 1-2 (3))",
          "      Advanced rules  (speed cards+targets+lasers)  25 turns", "  9:Quit ZELKORA"})
        EXPECT_TRUE(contains(menu, entry)) << entry << "\n" << menu;
    answer(s, "9");
    ASSERT_TRUE(s.waitFor("Really quit ZELKORA?([Y]/N)")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
}

} // namespace
} // namespace zelkora::testing
