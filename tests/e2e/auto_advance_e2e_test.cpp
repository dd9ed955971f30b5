// --auto-advance in the terminal: a race of computers plays to its results
// and back to the menu with no key pressed; a person's card prompt waits.
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

TEST(AutoAdvanceInTheTerminal, ARaceOfComputersPlaysToItsEndWithNoKeyPressed) {
    TempDir dir;
    TmuxSession s(std::string(ZELKORA_BINARY) + " -S9 --auto-advance=0", dir.path());
    ASSERT_TRUE(s.waitFor(menuPrompt, 20s)) << "the title went on by itself\n" << s.screen();
    answer(s, "1");
    // At the set-up player 1 is made a computer; Enter accepts.
    for (auto [prompt, step] :
         {std::pair{"   No:1?", "1"}, std::pair{"0.or[RET].終了?", "3"},
          std::pair{"だれを？(1-3)?", "1"}, std::pair{"変更せずにそのまま]?", "2"}}) {
        ASSERT_TRUE(s.waitFor(prompt)) << s.screen();
        answer(s, step);
    }
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         contains(s.screen(), "変更せずにそのまま") && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("ﾀｰﾝ", 20s)) << s.screen();
    ASSERT_TRUE(s.waitFor(menuPrompt, 120s))
        << "through the race, its results and the title to the menu\n"
        << s.screen();
    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "   --- ﾀｰﾝ  25---"), log.lines.end());
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return contains(line, "結果ランキング発表");
    })) << "and its results";
    answer(s, "9");
    ASSERT_TRUE(s.waitFor("ほんとうにゼルコラを終わりますか？([Y]/N)")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
}

TEST(AutoAdvanceInTheTerminal, APersonsCardPromptStillWaits) {
    TempDir dir;
    TmuxSession s(std::string(ZELKORA_BINARY) + " -S9 --auto-advance=1", dir.path());
    setUpTrainingAlone(s);
    ASSERT_TRUE(s.waitFor("   No:1?"));
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(awaitsCard(s.screen())) << s.screen();
    EXPECT_FALSE(contains(s.screen(), "を切りました")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
    // The announcement goes on by itself to the next card prompt.
    const auto announced = std::chrono::steady_clock::now();
    std::optional<std::string> next;
    for (auto deadline = announced + 20s; std::chrono::steady_clock::now() < deadline;) {
        if (contains(s.screen(), "どのカードを切りますか？") &&
            !contains(s.screen(), "を切りました")) {
            next = s.screen();
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(next) << s.screen();
    EXPECT_GE(std::chrono::steady_clock::now() - announced, 500ms) << "not before its time";
}

} // namespace
} // namespace zelkora::testing
