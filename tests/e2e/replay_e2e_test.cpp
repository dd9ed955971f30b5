// Recordings made and played back in a real terminal, and the simulator's
// races played again in the terminal from the seed its report names.
#include "e2e/shell.h"
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/file_contents.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> keptLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines = splitLines(text);
    lines.resize(std::min(count, lines.size()));
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The log without its date lines, as UTF-8 lines.
std::vector<std::string> undatedLog(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const std::string& line : readGameLog(file).lines)
        if (!isDateLine(line)) lines.push_back(line);
    return lines;
}

// A whole training game of one person, typed as a person types it: a wrong
// digit taken back on the way, and out through the menu.
void playTrainingAlone(TmuxSession& s) {
    setUpTrainingAlone(s);
    ASSERT_TRUE(s.waitFor("   No:1?"));
    s.key("Enter");
    for (int turn = 1; turn <= 25; ++turn) {
        ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
        for (auto deadline = std::chrono::steady_clock::now() + 10s;
             !awaitsCard(s.screen()) && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(20ms);
        if (turn == 4) {
            s.type("9");
            s.key("BSpace");
        }
        answer(s, std::to_string(turn % 8 + 1));
        ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
        s.type("x");
    }
    ASSERT_TRUE(s.waitFor("結果ランキング発表", 30s)) << s.screen();
    leaveTheResults(s, true);
    quitFromTheTitle(s);
}

TEST(ReplayInTheTerminal, ARecordedGameReplaysItsLogAndACutOrDamagedOneSaysWhere) {
    TempDir played;
    {
        TmuxSession s(std::string(ZELKORA_BINARY) + " --record=game.zrec", played.path());
        playTrainingAlone(s);
    }
    const std::string recording = fileContents(played.path() / "game.zrec");
    ASSERT_EQ(recording.rfind("zelkora-recording 1\ngame 0.59O\nseed ", 0), 0u) << recording;
    EXPECT_NE(recording.find("\nline backspace\n"), std::string::npos);
    const std::vector<std::string> log = undatedLog(played.path() / "ZELKORA.LOG");
    ASSERT_GT(log.size(), 100u);

    {
        // Watched three times in the folder of the player's own game: its
        // logs stay as they were, and the replay's log is where it was asked.
        TempDir dir;
        writeBytes(dir.path() / "game.zrec", recording);
        const std::string playersLog = fileContents(played.path() / "ZELKORA.LOG");
        writeBytes(dir.path() / "ZELKORA.LOG", playersLog);
        for (const char* logOption : {"", "", " --replay-log=watched.LOG"}) {
            for (const char* shellsFile : {".tmux-before", ".tmux-status", ".tmux-after"})
                std::filesystem::remove(dir.path() / shellsFile);
            TmuxSession s(std::string(ZELKORA_BINARY) + " --replay=game.zrec --speed=1000" +
                              logOption,
                          dir.path());
            ASSERT_TRUE(s.waitForExit(60s)) << s.screen();
            EXPECT_EQ(s.exitStatus(), 0) << s.screen();
            EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
        }
        EXPECT_EQ(fileContents(dir.path() / "ZELKORA.LOG"), playersLog);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZELKORA.LBK"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZELKORA.LB2"));
        EXPECT_EQ(undatedLog(dir.path() / "watched.LOG"), log);
    }
    {
        TempDir dir;
        writeBytes(dir.path() / "game.zrec", joined(keptLines(recording, 60)));
        TmuxSession s(std::string(ZELKORA_BINARY) +
                          " --replay=game.zrec --speed=1000 --replay-log=part.LOG",
                      dir.path());
        ASSERT_TRUE(s.waitForExit(60s)) << s.screen();
        EXPECT_EQ(s.exitStatus(), 0);
        EXPECT_TRUE(s.waitFor("game.zrec: the recording ends at line 60")) << s.screen();
        std::vector<std::string> part = undatedLog(dir.path() / "part.LOG");
        ASSERT_GT(part.size(), 3u);
        ASSERT_LT(part.size(), log.size());
        EXPECT_TRUE(std::equal(part.begin(), part.end(), log.begin()));
    }
    {
        TempDir dir;
        std::vector<std::string> lines = keptLines(recording, 1000);
        ASSERT_EQ(lines[6], "number char 31");
        lines[6] = "key enter";
        writeBytes(dir.path() / "game.zrec", joined(lines));
        TmuxSession s(std::string(ZELKORA_BINARY) + " --replay=game.zrec --speed=1000", dir.path());
        ASSERT_TRUE(s.waitForExit(60s)) << s.screen();
        EXPECT_EQ(s.exitStatus(), 1);
        EXPECT_TRUE(s.waitFor("game.zrec: line 7: the game waits for a number here")) << s.screen();
        EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
    }
    {
        TempDir dir;
        writeBytes(dir.path() / "game.zrec", "zelkora-recording 1\ngame 0.58\n");
        TmuxSession s(std::string(ZELKORA_BINARY) + " --replay=game.zrec", dir.path());
        ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
        EXPECT_EQ(s.exitStatus(), 1);
        EXPECT_TRUE(s.waitFor("game.zrec line 2: recorded with version 0.58")) << s.screen();
    }
}

// A recording is a regular file of a few kilobytes: anything else is refused
// at once, before it could block the program or take its memory.
TEST(ReplayInTheTerminal, OnlyARegularFileOfBoundedSizeIsReadAsARecording) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.zrec").c_str(), 0600), 0);
    {
        std::ofstream huge(dir.path() / "huge.zrec", std::ios::binary);
        huge << "zelkora-recording 1\ngame 0.59O\nseed 5\ncommand\n";
        const std::string keys(1 << 20, '\n');
        for (int mebibyte = 0; mebibyte < 17; ++mebibyte)
            huge << keys;
    }
    struct Case {
        std::string file;
        std::string said;
    };
    for (const Case& c : std::vector<Case>{
             {"/dev/zero", "cannot read /dev/zero: not a regular file"},
             {"fifo.zrec", "cannot read fifo.zrec: not a regular file"},
             {"huge.zrec", "cannot read huge.zrec: larger than 16 MiB"},
         }) {
        const auto began = std::chrono::steady_clock::now();
        CommandRun r = runCommand("cd " + shellQuoted(dir.path().string()) + " && " +
                                      ZELKORA_BINARY + " --replay=" + c.file + " </dev/null",
                                  5);
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.output;
        EXPECT_EQ(r.output, "zelkora: " + c.said + "\n") << c.file;
        EXPECT_LT(std::chrono::steady_clock::now() - began, 5s) << c.file;
    }
}

// The log of a replay goes only where it is asked, and never over the
// recording itself.
TEST(ReplayInTheTerminal, TheReplaysLogGoesOnlyWhereItIsAsked) {
    TempDir dir;
    writeBytes(dir.path() / "game.zrec", "zelkora-recording 1\ngame 0.59O\nseed 5\ncommand\n");
    const std::string zelkora = "cd " + shellQuoted(dir.path().string()) + " && " + ZELKORA_BINARY;
    for (auto [options, said] : {
             std::pair{std::string(" --replay-log=x.LOG"),
                       std::string("--replay-log keeps the log of a replay: give it with "
                                   "--replay")},
             std::pair{std::string(" --replay=game.zrec --replay-log=./game.zrec"),
                       std::string("--replay-log names the recording itself: ./game.zrec")},
         }) {
        CommandRun r = runCommand(zelkora + options + " </dev/null", 5);
        EXPECT_EQ(r.status, 1) << options << ": " << r.output;
        EXPECT_EQ(r.output, "zelkora: " + said + "\n");
    }
    EXPECT_EQ(fileContents(dir.path() / "game.zrec"),
              "zelkora-recording 1\ngame 0.59O\nseed 5\ncommand\n");
}

TEST(ReplayInTheTerminal, SpacePausesEnterStepsEscStops) {
    TempDir dir;
    writeBytes(dir.path() / "game.zrec",
               "zelkora-recording 1\ngame 0.59O\nseed 5\ncommand\nkey char 78\n"
               "number char 31\nnumber enter\n");
    TmuxSession s(std::string(ZELKORA_BINARY) + " --replay=game.zrec --speed=1", dir.path());
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    s.type(" ");
    std::this_thread::sleep_for(2500ms);
    EXPECT_FALSE(contains(s.screen(), menuPrompt)) << "paused on the title\n" << s.screen();
    s.key("Enter");
    ASSERT_TRUE(s.waitFor(menuPrompt, 5s)) << "one key on\n" << s.screen();
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(contains(s.screen(), menuPrompt + " 1")) << "still paused\n" << s.screen();
    s.key("Escape");
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_TRUE(s.waitFor("the replay was stopped before line 6")) << s.screen();
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
}

std::string output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    return text;
}

// The command line the report gives to watch race 1.
std::string commandToWatch(const std::string& report) {
    const std::string marker = "in the terminal:\n  ";
    if (report.find(marker) == std::string::npos) return {};
    std::string command = report.substr(report.find(marker) + marker.size());
    return command.substr(0, command.find('\n'));
}

TEST(Simulator, TheSameTableOnOneCoreOrFourAndARacePlaysAgainInTheTerminal) {
    TempDir dir;
    const std::string simulate = "cd '" + dir.path().string() + "' && " + ZELKORA_BINARY +
                                 " --simulate=24 -S31 -N3 --csv=races.csv --logs=logs";
    const std::string one = output(simulate + " --jobs=1 2>&1");
    const std::string four = output(simulate + " --jobs=4 2>&1");
    ASSERT_NE(one.find("24 races of game 4 (advanced), seed 31, 1 job\n"), std::string::npos)
        << one;
    EXPECT_EQ(one.substr(one.find('\n')), four.substr(four.find('\n')));
    EXPECT_EQ(std::count(one.begin(), one.end(), '\x1b'), 0) << "no progress bar off a terminal";
    std::vector<std::string> rows = splitLines(fileContents(dir.path() / "races.csv"));
    EXPECT_EQ(rows.size(), 1u + 24u * 3u);
    std::vector<std::string> simulated = undatedLog(dir.path() / "logs/race-0001.LOG");
    ASSERT_GT(simulated.size(), 100u);

    // With the races' files kept, the report names race 1's recording; it
    // replays the race's log.
    const std::string replay = commandToWatch(one);
    ASSERT_EQ(replay, "zelkora --replay=logs/race-0001.zrec") << one;
    {
        TmuxSession s(ZELKORA_BINARY + replay.substr(7) + " --speed=1000 --replay-log=watched.LOG",
                      dir.path());
        ASSERT_TRUE(s.waitForExit(60s)) << s.screen();
        EXPECT_EQ(s.exitStatus(), 0) << s.screen();
        EXPECT_EQ(undatedLog(dir.path() / "watched.LOG"), simulated);
    }

    // Without them, it names race 1's command line with the race's seed
    // alone; played by hand, it gives the race's log.
    const std::string report = output("cd '" + dir.path().string() + "' && " + ZELKORA_BINARY +
                                      " --simulate=1 -S31 -N3 2>&1");
    const std::string command = commandToWatch(report);
    ASSERT_EQ(command.rfind("zelkora -N3 -S", 0), 0u) << report;
    EXPECT_EQ(command.find("-S", 13), std::string::npos) << "one seed: " << command;
    TempDir played;
    TmuxSession s(ZELKORA_BINARY + command.substr(7), played.path());
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "4");
    // At the set-up, player 1 is made a computer as the report says.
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
    EXPECT_TRUE(contains(s.screen(), "あなた")) << s.screen();
    s.key("Enter");
    for (auto deadline = std::chrono::steady_clock::now() + 120s;
         !contains(s.screen(), "ゴール寸前でとめる「寸止め」ゲーム") &&
         std::chrono::steady_clock::now() < deadline;) {
        s.key("Enter");
        std::this_thread::sleep_for(30ms);
    }
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    EXPECT_EQ(undatedLog(played.path() / "ZELKORA.LOG"), simulated);
}

} // namespace
} // namespace zelkora::testing
