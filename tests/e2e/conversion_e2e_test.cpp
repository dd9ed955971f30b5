// The program converts CP932 with tables of its own: whatever it shows,
// reads, types or writes, it opens none of the C library's conversion
// modules (gconv). strace lists every file the program opens.
#include "e2e/shell.h"
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// The sanitizers' leak check cannot run under a tracer, and would fail the
// program at its end.
std::string tracedRun(const std::filesystem::path& dir, const std::string& options) {
    return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
           "strace -f -qq -e trace=open,openat -o " +
           shellQuoted((dir / "opened").string()) + " " + ZELKORA_BINARY + options;
}

std::string filesOpened(const std::filesystem::path& dir) {
    std::ifstream in(dir / "opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In Japanese: the title and the menu shown, a name typed in UTF-8, the
// race's chart, a card played and logged, and the game ended at its question.
TEST(NoConversionModule, InAGameWithATypedName) {
    TempDir dir;
    TmuxSession s(tracedRun(dir.path(), ""), dir.path());
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?")) << s.screen();
    answer(s, "2");
    ASSERT_TRUE(s.waitFor("だれを？(1-3)?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("変更せずにそのまま]?")) << s.screen();
    answer(s, "ゼル☆");
    ASSERT_TRUE(s.waitFor("(0-1)?")) << s.screen();
    answer(s, "0");
    ASSERT_TRUE(s.waitFor("１／ゼル☆")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("プレーヤー人数を決めてください")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("参加人数は 1 人です")) << s.screen();
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    answer(s, "y");
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);

    const GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.validCp932);
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "  - PLAYER/ 1:ゼル☆-"),
              log.lines.end());
    const std::string opened = filesOpened(dir.path());
    ASSERT_NE(opened.find("ZELKORA.LOG"), std::string::npos) << "the trace holds the log\n"
                                                             << opened;
    EXPECT_EQ(opened.find("gconv"), std::string::npos) << opened;
}

// In English: the catalog is read and converted at the start.
TEST(NoConversionModule, WithATranslation) {
    TempDir dir;
    TmuxSession s(tracedRun(dir.path(), " --lang=en"), dir.path());
    ASSERT_TRUE(s.waitFor("Stop just short of the goal!", 20s)) << s.screen();
    ASSERT_TRUE(s.waitFor("HITANY"));
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "9");
    ASSERT_TRUE(s.waitFor("Really quit ZELKORA?([Y]/N)")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);

    const std::string opened = filesOpened(dir.path());
    ASSERT_NE(opened.find("libc.so"), std::string::npos) << "the trace holds the loader's opens\n"
                                                         << opened;
    EXPECT_EQ(opened.find("gconv"), std::string::npos) << opened;
}

} // namespace
} // namespace zelkora::testing
