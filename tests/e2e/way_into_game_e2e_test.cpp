#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace zelkora::testing {
namespace {

// The row of the screen that starts with `prefix`, or nothing.
std::string rowStartingWith(const std::string& screen, const std::string& prefix) {
    std::istringstream in(screen);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

// Waits until the screen no longer shows `text`.
bool waitUntilGone(const TmuxSession& s, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        if (s.screen().find(text) == std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

TEST(WayIntoGame, FromTheTitleThroughThePlayerSetupAndOut) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());

    ASSERT_TRUE(s.waitFor("ゴール寸前でとめる「寸止め」ゲーム")) << s.screen();
    ASSERT_TRUE(s.waitFor("HITANY"));
    s.type("x");

    ASSERT_TRUE(s.waitFor("ゲームを選んでください(^^)")) << s.screen();
    ASSERT_TRUE(s.waitFor(menuPrompt));
    std::string menu = s.screen();
    for (const char* entry :
         {"  1:はじめてのあなたに", "  2:ちょっと上をめざしたいあなたに",
          "  3:耐久レース（２の耐久コース版）",
          "  4:上級レース（１～２（３）をマスターしたらどうぞ）", "  9:「ゼルコラ」終了"})
        EXPECT_NE(menu.find(entry), std::string::npos) << entry << "\n" << menu;
    answer(s, "1");

    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    std::string setup = s.screen();
    for (const char* text :
         {"コースは、", "  はじめてのあなたに", " になりました", "参加人数は 3 人です",
          "プレーヤー情報", "１／あなた", "コンピュータプレーヤー"})
        EXPECT_NE(setup.find(text), std::string::npos) << text << "\n" << setup;

    // Player 1 gets a new name.
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?"));
    answer(s, "2");
    ASSERT_TRUE(s.waitFor("だれを？(1-3)?"));
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("変更せずにそのまま]?"));
    answer(s, "ゼル☆");
    ASSERT_TRUE(s.waitFor("(0-1)?")) << s.screen();
    answer(s, "0");
    ASSERT_TRUE(s.waitFor("１／ゼル☆")) << s.screen();

    // Player 2 becomes a human.
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?"));
    answer(s, "3");
    ASSERT_TRUE(s.waitFor("だれを？(1-3)?"));
    answer(s, "2");
    ASSERT_TRUE(s.waitFor("変更せずにそのまま]?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?"));
    EXPECT_NE(rowStartingWith(s.screen(), "２／").find("／人間"), std::string::npos) << s.screen();

    // Two players.
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?"));
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("プレーヤー人数を決めてください"));
    answer(s, "2");
    ASSERT_TRUE(s.waitFor("参加人数は 2 人です")) << s.screen();
    ASSERT_TRUE(s.waitFor("   No:1?"));
    EXPECT_EQ(rowStartingWith(s.screen(), "３／"), "");

    // Accepted: the race begins with the chart and the first player's hand.
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("どのカードを切りますか？", std::chrono::seconds(20))) << s.screen();
    std::string race = s.screen();
    EXPECT_NE(race.find("プレーヤー１  ゼル☆"), std::string::npos) << race;
    EXPECT_NE(race.find("目標(^^)"), std::string::npos) << race;
    EXPECT_NE(race.find("ﾀｰﾝ"), std::string::npos) << race;

    // Ctrl+C at the card prompt: "n" goes on, "Y" ends the program.
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    answer(s, "n");
    // The turn asks for the card again, with the chart and the hand.
    ASSERT_TRUE(waitUntilGone(s, "ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    ASSERT_TRUE(s.waitFor("どのカードを切りますか？")) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitFor("ゲームを中断しますか？(Y/OTHER)")) << s.screen();
    answer(s, "Y");

    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    EXPECT_FALSE(s.settingsBefore().empty());
    // The last screen stays, with the prompt of the shell below it.
    std::string last = s.screen();
    EXPECT_NE(last.find("ゲームを中断しますか？(Y/OTHER)"), std::string::npos) << last;
    EXPECT_NE(last.find("どのカードを切りますか？"), std::string::npos) << last;
}

// A key wait ends on any key, also a character the game cannot hold; a line
// prompt leaves such a character out of the line.
TEST(WayIntoGame, AnyKeyEndsAKeyWaitOnlyALineRefusesWhatItCannotHold) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());
    ASSERT_TRUE(s.waitFor("HITANY")) << s.screen();
    s.type("😀");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    s.type("é9");
    s.key("F5");
    ASSERT_TRUE(s.waitFor(menuPrompt + " 9")) << s.screen();
    s.key("Enter");
    ASSERT_TRUE(s.waitFor("([Y]/N)")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
}

TEST(WayIntoGame, ATooSmallTerminalIsToldSoUntilItIsLargeEnough) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path(), 70, 20);
    ASSERT_TRUE(s.waitFor("at least 80x25")) << s.screen();
    EXPECT_TRUE(s.waitFor("This one is 70x20")) << s.screen();
    s.type("x"); // not a key for the game yet
    s.resize(80, 25);
    ASSERT_TRUE(s.waitFor("HITANY")) << s.screen();
    EXPECT_EQ(s.screen().find("at least 80x25"), std::string::npos);
    // Too small again in the middle: the message, then the game as it was.
    s.resize(79, 25);
    ASSERT_TRUE(s.waitFor("This one is 79x25")) << s.screen();
    s.resize(80, 25);
    ASSERT_TRUE(s.waitFor("ゴール寸前でとめる「寸止め」ゲーム")) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor("ゲームを選んでください(^^)")) << s.screen();
}

TEST(WayIntoGame, CtrlCWhileTheTerminalIsTooSmallQuits) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path(), 60, 20);
    ASSERT_TRUE(s.waitFor("This one is 60x20")) << s.screen();
    s.key("C-c");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_NE(s.exitStatus(), 0);
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// Whatever signal ends the program, the terminal is given back as it was and
// the exit status tells the signal: SIGTERM and SIGHUP end it the orderly
// way at the key wait, the others at once by the signal itself.
TEST_P(EndingSignal, GivesTheTerminalBack) {
    TempDir dir;
    TmuxSession s(ZELKORA_BINARY, dir.path());
    ASSERT_TRUE(s.waitFor("HITANY")) << s.screen();
    int pid = s.programPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 128 + GetParam());
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    EXPECT_NE(s.screen().find("HITANY"), std::string::npos) << s.screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGSEGV, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGXCPU, SIGALRM, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

TEST(WayIntoGame, WithoutATerminalTheProgramSaysSoAndFails) {
    std::string command = std::string(ZELKORA_BINARY) + " </dev/null 2>&1; echo \"status=$?\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    ::pclose(pipe);
    EXPECT_EQ(output.rfind("zelkora: ", 0), 0u) << output;
    EXPECT_NE(output.find("terminal"), std::string::npos) << output;
    EXPECT_EQ(output.find("status=0"), std::string::npos) << output;
}

} // namespace
} // namespace zelkora::testing
