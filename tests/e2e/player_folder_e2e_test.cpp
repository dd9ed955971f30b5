#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

// Started as the desktop menu starts it, the game reads a character file from
// the player's own folder and writes its log there, not where it was started.
TEST(PlayerFolder, TheGameReadsAndWritesInThePlayersOwnFolder) {
    TempDir dir;
    const fs::path started = dir.path() / "started here";
    const fs::path folder = dir.path() / "data home" / "zelkora";
    fs::create_directories(started);
    fs::create_directories(folder);
    std::ofstream(folder / "MIDORI.CHD") << "NAME=みどりさん\nSNAME=みどり\n";

    TmuxSession s("env XDG_DATA_HOME='" + (dir.path() / "data home").string() + "' " +
                      ZELKORA_BINARY + " --in-data-dir -3MIDORI.CHD",
                  started);
    ASSERT_TRUE(s.waitFor("HITANY")) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    EXPECT_TRUE(contains(s.screen(), "３／みどりさん")) << s.screen();
    s.key("Enter");
    // The log is open by the time the computer players greet.
    ASSERT_TRUE(s.waitFor("コンピュータプレーヤーからのあいさつです")) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("[CTRL]+[C]ｷｰが押されました")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);

    EXPECT_TRUE(fs::is_regular_file(folder / "ZELKORA.LOG"));
    EXPECT_FALSE(fs::exists(started / "ZELKORA.LOG"));
}

} // namespace
} // namespace zelkora::testing
