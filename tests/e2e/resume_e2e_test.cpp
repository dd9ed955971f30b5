// A training game in the terminal left twice, by Ctrl+C "Y" and by a kill at
// a card prompt, and played on each time with --resume: the screen comes
// back as it was left, and the log is the log of the same game played
// without a stop.
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

const std::string command = std::string(ZELKORA_BINARY) + " -S51";
const std::string resume = std::string(ZELKORA_BINARY) + " --resume";

// Waits until the card prompt of the turn waits for its card; the screen
// then.
std::string atTheCardPrompt(TmuxSession& s) {
    EXPECT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         !awaitsCard(s.screen()) && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    // A moment more, so that the whole screen has come.
    std::this_thread::sleep_for(200ms);
    return s.screen();
}

// Turns `first` to `last`, each from its card prompt: the card, then a key
// after its announcement.
void playTurns(TmuxSession& s, int first, int last) {
    for (int turn = first; turn <= last; ++turn) {
        atTheCardPrompt(s);
        answer(s, std::to_string(turn % 8 + 1));
        ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
        s.type("x");
    }
}

void toTheEnd(TmuxSession& s, int fromTurn) {
    playTurns(s, fromTurn, 25);
    ASSERT_TRUE(s.waitFor("結果ランキング発表", 30s)) << s.screen();
    leaveTheResults(s, true);
    quitFromTheTitle(s);
}

std::vector<std::string> undatedLog(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const std::string& line : readGameLog(file).lines)
        if (!isDateLine(line)) lines.push_back(line);
    return lines;
}

TEST(ResumeInTheTerminal, LeftByCtrlCAndByAKillTheGamePlaysOnToTheSameLog) {
    TempDir straight;
    {
        TmuxSession s(command, straight.path());
        setUpTrainingAlone(s);
        ASSERT_TRUE(s.waitFor("   No:1?"));
        s.key("Enter");
        toTheEnd(s, 1);
    }
    const std::vector<std::string> log = undatedLog(straight.path() / "ZELKORA.LOG");
    ASSERT_GT(log.size(), 100u);

    TempDir dir;
    std::ofstream(dir.path() / "ZELKORA.LOG", std::ios::binary) << "the game before\r\n";
    std::string leftWith;
    {
        TmuxSession s(command, dir.path());
        setUpTrainingAlone(s);
        ASSERT_TRUE(s.waitFor("   No:1?"));
        s.key("Enter");
        playTurns(s, 1, 2);
        leftWith = atTheCardPrompt(s);
        s.key("C-c");
        ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
        answer(s, "Y");
        ASSERT_TRUE(s.waitForExit()) << s.screen();
        EXPECT_EQ(s.exitStatus(), 0);
        EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
        EXPECT_TRUE(contains(s.screen(), "zelkora: the game was left unfinished; zelkora --resume "
                                         "plays on from there"))
            << s.screen();
    }
    {
        TmuxSession s(resume, dir.path());
        EXPECT_EQ(atTheCardPrompt(s), leftWith) << "the screen as the game was left";
        playTurns(s, 3, 4);
        atTheCardPrompt(s);
        s.type("6");
        // Shown once the game has taken it, and so once it is recorded.
        ASSERT_TRUE(s.waitFor("どのカードを切りますか？ 6")) << s.screen();
        const int pid = s.programPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_TRUE(s.waitForExit()) << s.screen();
    }
    {
        // The card typed before the kill is there, waiting for its Enter.
        TmuxSession s(resume, dir.path());
        ASSERT_TRUE(s.waitFor("どのカードを切りますか？ 6", 30s)) << s.screen();
        s.key("Enter");
        ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
        s.type("x");
        toTheEnd(s, 6);
    }
    EXPECT_EQ(undatedLog(dir.path() / "ZELKORA.LOG"), log);
    EXPECT_EQ(fileContents(dir.path() / "ZELKORA.LBK"), "the game before\r\n")
        << "no log moved along";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZELKORA.LB2"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZELKORA-UNFINISHED.zrec"));
}

} // namespace
} // namespace zelkora::testing
