#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// The training game for one person, up to the first card prompt.
void startTrainingAlone(TmuxSession& s) {
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor("(1-4,9)?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("プレーヤー人数を決めてください")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("参加人数は 1 人です")) << s.screen();
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
}

// SIGTERM in the middle of turn 2: the program ends at the card prompt, the
// log keeps the lines of the turn written so far, the terminal is as it was.
TEST(ProgramEnd, SigtermAtACardPromptKeepsTheLinesOfTheTurn) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());
    startTrainingAlone(s);
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
    std::string announced = s.screen();
    s.type("x");
    auto next = nextSteadyScreen(s, announced, 30s);
    ASSERT_TRUE(next && awaitsCard(*next) && !contains(*next, "を切りました")) << s.screen();
    int pid = s.programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);

    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 128 + SIGTERM);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    EXPECT_TRUE(contains(s.screen(), "どのカードを切りますか？")) << s.screen();
    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.crlfOnly);
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[log.lines.size() - 3], " ");
    EXPECT_EQ(log.lines[log.lines.size() - 2], "   --- ﾀｰﾝ  2---");
    EXPECT_EQ(log.lines.back(), "  - PLAYER/ 1:あなた-");
}

} // namespace
} // namespace zelkora::testing
