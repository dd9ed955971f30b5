#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// The training game for one person, up to the first card prompt.
void startTrainingAlone(TmuxSession& s) {
    setUpTrainingAlone(s);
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

// Waits until the played card is announced or the program has ended.
bool announcedOrEnded(const TmuxSession& s) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (s.waitForExit(0s) || contains(s.screen(), "を切りました")) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// A limit of 512 bytes on the files the program writes (SIGXFSZ): the log
// runs into it some turns into the race. The write fails instead of killing
// the program, and it ends as on a full disk, terminal given back. The keys
// of the game, fewer bytes than its log, are still kept to play on.
TEST(ProgramEnd, TheFileSizeLimitInARaceIsADiskFullError) {
    TempDir dir;
    TmuxSession s("(ulimit -f 1; exec " + std::string(ZELKORA_BINARY) + " 2>stderr.txt)",
                  dir.path());
    startTrainingAlone(s);
    const std::string error = "エラーです。ごめんなさい NO.";
    for (int turn = 1; turn <= 25 && !s.waitForExit(0s); ++turn) {
        answer(s, "1");
        ASSERT_TRUE(announcedOrEnded(s)) << s.screen();
        std::string announced = s.screen();
        s.type("x");
        nextSteadyScreen(s, announced, 5s);
    }
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    // The message stands in a window over the chart, whose dots show through
    // its blanks.
    std::optional<std::string> message = rowWith(withoutChart(s.screen()), error);
    ASSERT_TRUE(message) << s.screen();
    EXPECT_TRUE(contains(*message, " 61 ")) << *message;
    EXPECT_TRUE(contains(*message, "MAINLOOP0")) << *message;
    // The game is unfinished: the last line says how it goes on, once
    // there is room.
    EXPECT_EQ(fileContents(dir.path() / "stderr.txt"),
              "zelkora: ZELKORA.LOG: error 61: Disk full\n"
              "zelkora: the game was left unfinished; zelkora --resume plays on from there\n");

    EXPECT_LE(std::filesystem::file_size(dir.path() / "ZELKORA.LOG"), 512u);
    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.crlfOnly);
    EXPECT_TRUE(log.validCp932);
    ASSERT_GE(log.lines.size(), 7u);
    EXPECT_EQ(log.lines[3], " ");
    EXPECT_EQ(log.lines[4], "   --- ﾀｰﾝ  1---");
}

// After a fatal error the game's message stays on the screen, and the line
// below it from standard error names the file.
TEST(ProgramEnd, AFatalErrorIsToldOnTheScreenAndNamesTheFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "D.CHD");
    TmuxSession s(std::string(ZELKORA_BINARY) + " -1D.CHD", dir.path());
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    const std::string screen = s.screen();
    std::optional<std::string> message = rowWith(screen, "エラーです。ごめんなさい NO.");
    ASSERT_TRUE(message) << screen;
    EXPECT_TRUE(contains(*message, " 75 ") && contains(*message, "CHRDATAFILE")) << *message;
    EXPECT_TRUE(contains(screen, "zelkora: D.CHD: error 75: Path/File access error")) << screen;
    EXPECT_LT(screen.find("エラーです。ごめんなさい NO."), screen.find("zelkora: D.CHD: error 75"));
}

struct SmallEnd {
    const char* name;
    std::function<void(TmuxSession&)> leave;
};

void PrintTo(const SmallEnd& c, std::ostream* os) {
    *os << c.name;
}

class TooSmallInARace : public ::testing::TestWithParam<SmallEnd> {};

// Made too small in the middle of a race, the terminal shows the size
// message; Ctrl+C still reaches its question, shown in that message, and
// the game can be left by answering it or by a second Ctrl+C.
TEST_P(TooSmallInARace, CanStillBeLeft) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());
    startTrainingAlone(s);
    s.resize(70, 20);
    ASSERT_TRUE(s.waitFor("This one is 70x20")) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    EXPECT_TRUE(contains(s.screen(), "press Ctrl+C again to end the game")) << s.screen();
    EXPECT_TRUE(contains(s.screen(), "This one is 70x20")) << s.screen();
    GetParam().leave(s);

    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.crlfOnly);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "  - PLAYER/ 1:あなた-");
}

INSTANTIATE_TEST_SUITE_P(Ways, TooSmallInARace,
                         ::testing::Values(SmallEnd{"answeredY",
                                                    [](TmuxSession& s) {
                                                        s.type("y");
                                                        EXPECT_TRUE(s.waitFor("? y")) << s.screen();
                                                        s.key("Enter");
                                                    }},
                                           SmallEnd{"secondCtrlC",
                                                    [](TmuxSession& s) { s.key("C-c"); }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TooSmallInARace, AnsweredNoTheRaceGoesOnWhenItIsLargeAgain) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());
    startTrainingAlone(s);
    s.resize(70, 20);
    ASSERT_TRUE(s.waitFor("This one is 70x20")) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    answer(s, "n");
    s.resize(80, 25);
    ASSERT_TRUE(s.waitFor("ﾀｰﾝ")) << "the race chart again\n" << s.screen();
    EXPECT_FALSE(contains(s.screen(), "at least 80x25")) << s.screen();
    EXPECT_TRUE(awaitsCard(s.screen())) << s.screen();
    answer(s, "1");
    EXPECT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
}

} // namespace
} // namespace zelkora::testing
