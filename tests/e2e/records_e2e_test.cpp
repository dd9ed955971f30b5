// The records of the races finished in a folder: after two games
// "zelkora --records" shows both, a damaged line is passed over with a
// warning naming it, and the rows and the chart come out as asked.
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "platform/picture/png_file.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// A training game alone from the title, the same card every turn; up to
// the next title.
void trainingGame(TmuxSession& s, int card) {
    ASSERT_TRUE(s.waitFor("HITANY", 30s)) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    s.key("Enter");
    for (int turn = 1; turn <= 25; ++turn) {
        ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
        for (auto deadline = std::chrono::steady_clock::now() + 10s;
             !awaitsCard(s.screen()) && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(20ms);
        answer(s, std::to_string(card));
        ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
        s.type("x");
    }
    ASSERT_TRUE(s.waitFor("結果ランキング発表", 30s)) << s.screen();
    leaveTheResults(s, true);
}

struct Output {
    std::string text;
    int status = -1;
};

Output run(const std::filesystem::path& dir, const std::string& arguments) {
    Output out;
    const std::string command =
        "cd '" + dir.string() + "' && " + ZELKORA_BINARY + " " + arguments + " 2>&1";
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.text.append(buffer, n);
        out.status = ::pclose(pipe);
    }
    return out;
}

TEST(RecordsOfTheRaces, AfterTwoGamesBothAreShownAndADamagedLineIsPassedOver) {
    TempDir dir;
    {
        TmuxSession s(std::string(ZELKORA_BINARY) + " -S7 -N1", dir.path());
        trainingGame(s, 1);
        trainingGame(s, 8);
        quitFromTheTitle(s);
    }
    Output table = run(dir.path(), "--records");
    EXPECT_EQ(table.status, 0) << table.text;
    EXPECT_EQ(table.text.rfind("2 races finished here\n\ntraining\n", 0), 0u) << table.text;
    EXPECT_TRUE(contains(table.text, "  あなた (MAN)      2 ")) << table.text;

    Output rows = run(dir.path(), "--records --csv");
    EXPECT_EQ(splitLines(rows.text).size(), 3u) << rows.text;
    EXPECT_TRUE(contains(rows.text, ",\"training\",7,1,\"あなた\",MAN,\"\",")) << rows.text;

    std::ofstream(dir.path() / "ZELKORA-RECORDS.txt", std::ios::app) << "2026-12-20 09:05\tx\n";
    Output damaged = run(dir.path(), "--records --chart=chart.png");
    EXPECT_EQ(damaged.status, 0) << damaged.text;
    EXPECT_TRUE(
        contains(damaged.text, "zelkora: ZELKORA-RECORDS.txt line 4: damaged, not counted\n"))
        << damaged.text;
    EXPECT_TRUE(contains(damaged.text, "2 races finished here")) << damaged.text;
    Picture chart;
    std::string error;
    ASSERT_TRUE(readPng(dir.path() / "chart.png", chart, error)) << error;
    EXPECT_NE(chart, Picture{}) << "something is drawn";
}

} // namespace
} // namespace zelkora::testing
