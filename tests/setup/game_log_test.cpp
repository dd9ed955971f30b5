#include "display/console.h"
#include "display/text_windows.h"
#include "engine/game_flow.h"
#include "platform/files.h"
#include "setup/errors.h"
#include "setup/game_log.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

const std::string logName = "ZELKORA.LOG";
const std::string previousName = "ZELKORA.LBK";
const std::string beforeThatName = "ZELKORA.LB2";

std::string turnHeader(int turn) {
    return "   --- ﾀｰﾝ  " + std::to_string(turn) + "---";
}

std::string playerLine(const GameHarness& h, int player) {
    return "  - PLAYER/ " + std::to_string(player) + ":" + utf8(h.ctx.state.players[player].name) +
           "-";
}

std::optional<ProgramEnd> endOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

// Which of the three log files exist before the rotation, one bit each.
class LogRotation : public ::testing::TestWithParam<int> {};

TEST_P(LogRotation, EachLogMovesOneBackAndTheOldestGoes) {
    const int present = GetParam();
    const std::string names[] = {logName, previousName, beforeThatName};
    GameHarness h;
    installErrorHandler(h.ctx);
    for (int i = 0; i < 3; ++i)
        if (present & (1 << i)) h.writeFile(names[i], "old " + names[i] + "\r\n");

    ASSERT_FALSE(endOf([&] { backupOldLog(h.ctx); }));

    auto contents = [&](const std::string& name) {
        return h.fileExists(name) ? h.fileBytes(name) : std::string("(none)");
    };
    EXPECT_EQ(contents(logName), "(none)");
    EXPECT_EQ(contents(previousName), present & 1 ? "old " + logName + "\r\n" : "(none)");
    EXPECT_EQ(contents(beforeThatName), present & 2 ? "old " + previousName + "\r\n" : "(none)");
    EXPECT_EQ(h.ctx.state.logFileName, logName);
    EXPECT_EQ(h.ctx.state.activityLabel, "AFTEROLDLOGBACKUP");
    EXPECT_EQ(h.row(1), "") << "the wait message is cleared, and nothing else was said";
}

INSTANTIATE_TEST_SUITE_P(WhichFilesExist, LogRotation, ::testing::Range(0, 8));

TEST(GameLog, LinesAreWrittenAsHeldWithCrLfAndShownInTheWindow) {
    GameHarness h;
    installErrorHandler(h.ctx);
    initWindowTable(h.ctx);
    backupOldLog(h.ctx);
    openLog(h.ctx);
    EXPECT_EQ(h.ctx.state.activityLabel, "AFTERLOGOPEN");
    clearWindow(h.ctx);
    const std::string message = sj("ﾌﾟﾚｰﾔｰ　１の番です");

    showAndLog(h.ctx, "");
    EXPECT_EQ(h.ctx.windows.windowRow, 1);
    showAndLog(h.ctx, "   ");
    showAndLog(h.ctx, message);
    writeLogLine(h.ctx, "log only");
    closeLog(h.ctx);
    openLog(h.ctx);
    writeLogLine(h.ctx, "after reopening");
    closeLog(h.ctx);

    EXPECT_EQ(h.fileBytes(logName), "   \r\n" + message + "\r\nlog only\r\nafter reopening\r\n");
    EXPECT_EQ(h.ctx.windows.windowRow, 3);
    EXPECT_EQ(h.row(19), "|" + std::string(70, ' ') + "|");
    EXPECT_EQ(h.findInRow(20, "ﾌﾟﾚｰﾔｰ　１の番です"), 3);
    EXPECT_EQ(h.findInRow(21, "log only"), 0);
}

// The title key, the course of four turns, the setup as it stands.
void playShortGame(ScriptedFrontEnd& keys) {
    keys.press().type("5").enter();
}

TEST(GameLog, AShortRaceWritesHeaderTurnAndPlayerLines) {
    GameHarness h;
    playShortGame(h.keys);
    ASSERT_FALSE(h.runProgram()) << "the script ends at the next title";
    const std::string bytes = h.fileBytes(logName);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "line end at byte " << at;

    const std::vector<std::string> lines = h.fileLines(logName);
    auto header = std::find(lines.begin(), lines.end(), "☆☆ぴりらかゼルコラ  0.59O ゲームログ☆☆");
    ASSERT_NE(header, lines.end());
    ASSERT_NE(header + 1, lines.end());
    EXPECT_EQ(header[1], "12-20-2026  09:05:07");

    // The lines the race itself writes, in order; the players' own messages
    // come between them.
    std::vector<std::string> expected, written;
    for (int turn = 1; turn <= 4; ++turn) {
        expected.push_back(" ");
        expected.push_back(turnHeader(turn));
        for (int p = 1; p <= 3; ++p)
            expected.push_back(playerLine(h, p));
    }
    for (auto line = header + 2; line != lines.end(); ++line)
        if (*line == " " || line->starts_with("   --- ") || line->starts_with("  - PLAYER/"))
            written.push_back(*line);
    EXPECT_EQ(written, expected);
    for (int turn = 1; turn <= 4; ++turn)
        EXPECT_NE(bytes.find(sj(" \r\n" + turnHeader(turn) + "\r\n")), std::string::npos) << turn;
    EXPECT_NE(bytes.find(sj(playerLine(h, 1) + "\r\n")), std::string::npos);
}

void renamePlayerOne(ScriptedFrontEnd& keys, std::string_view name) {
    keys.type("1").type("2").type("1").type(name).type("0");
}

TEST(GameLog, ThreeGamesLeaveTheLastThreeLogs) {
    GameHarness h;
    h.writeFile(beforeThatName, "older than all\r\n");
    const char* names[] = {"いち", "にい", "さん"};
    for (const char* name : names) {
        h.keys.press().type("5");
        renamePlayerOne(h.keys, name);
        h.keys.enter();
    }
    h.keys.press().type("9").type("Y"); // quitting in the menu rotates nothing
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);

    auto holds = [&](const std::string& file, const char* name) {
        std::vector<std::string> lines = h.fileLines(file);
        return std::find(lines.begin(), lines.end(), "  - PLAYER/ 1:" + std::string(name) + "-") !=
               lines.end();
    };
    EXPECT_TRUE(holds(logName, "さん"));
    EXPECT_TRUE(holds(previousName, "にい"));
    EXPECT_TRUE(holds(beforeThatName, "いち"));
    EXPECT_FALSE(holds(logName, "にい"));
    EXPECT_FALSE(holds(previousName, "いち"));
}

bool directoryIsWritable(const fs::path& dir) {
    fs::path probe = dir / "PROBE.TMP";
    std::ofstream out(probe);
    bool writable = out.good();
    out.close();
    fs::remove(probe);
    return writable;
}

struct UnwritableCase {
    const char* name;
    std::function<bool(const fs::path&)> prepare; // false: cannot be set up here
    bool rotate;
    int number;
    const char* shown; // UTF-8 text of the message line
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableLog : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLog, EndsTheProgramWithTheReason) {
    const UnwritableCase& c = GetParam();
    GameHarness h;
    installErrorHandler(h.ctx);
    h.ctx.state.logFileName = logName;
    if (!c.prepare(h.directory.path()))
        GTEST_SKIP() << "this directory cannot be made unwritable here";

    std::optional<ProgramEnd> end = endOf([&] {
        if (c.rotate) backupOldLog(h.ctx);
        openLog(h.ctx);
        writeLogLine(h.ctx, std::string(600, 'x'));
        closeLog(h.ctx);
    });

    ASSERT_TRUE(end) << "an unwritten log is no success";
    EXPECT_NE(end->exitStatus, 0);
    EXPECT_EQ(end->errorNumber, c.number);
    EXPECT_NE(h.screenText().find(c.shown), std::string::npos) << h.screenText();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwritableLog,
    ::testing::Values(UnwritableCase{"directoryInTheWayOfTheBackups",
                                     [](const fs::path& dir) {
                                         return fs::create_directory(dir / beforeThatName);
                                     },
                                     true, fileError::pathAccessError, "OLDLOGBACKUP"},
                      UnwritableCase{"gameDirectoryGone",
                                     [](const fs::path& dir) { return fs::remove(dir); }, true,
                                     fileError::fileNotFound, "ファイルが見つかりませんでした"},
                      UnwritableCase{"readOnlyDirectory",
                                     [](const fs::path& dir) {
                                         fs::permissions(dir, fs::perms::owner_read |
                                                                  fs::perms::owner_exec);
                                         return !directoryIsWritable(dir);
                                     },
                                     true, fileError::permissionDenied, "LOGOPEN"},
                      UnwritableCase{"diskFull",
                                     [](const fs::path& dir) {
                                         if (!fs::exists("/dev/full")) return false;
                                         fs::create_symlink("/dev/full", dir / logName);
                                         return true;
                                     },
                                     false, fileError::diskFull, "AFTERLOGOPEN"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameLog, ABackupInTheWayIsReportedBeforeTheGame) {
    GameHarness h;
    fs::create_directory(h.directory.path() / beforeThatName);
    playShortGame(h.keys);
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.errorNumber, fileError::pathAccessError);
    const std::string screen = h.screenText();
    EXPECT_NE(screen.find(
                  "しばらくおまちください\n（過去のログファイルがあれば、バックアップをとります）\n"
                  "エラーです。ごめんなさい NO."),
              std::string::npos)
        << screen;
    EXPECT_FALSE(h.fileExists(logName));
}

// Delivers its script, then Enter for every wait until the log on the disk
// shows the header of `stopTurn`; then it waits for ever, like a player who
// has walked away.
class StallingFrontEnd final : public FrontEnd {
  public:
    StallingFrontEnd(ScriptedFrontEnd& script, fs::path log, int stopTurn)
        : script_(script), log_(std::move(log)), stop_(sj(turnHeader(stopTurn))) {}
    void present(const TextScreen&, const GraphicsPlane&) override {}
    std::optional<Key> pollKey() override { return std::nullopt; }
    void showCursor(bool) override {}
    Key waitKey() override {
        if (script_.pending() > 0) return script_.waitKey();
        std::ifstream in(log_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().find(stop_) != std::string::npos)
            for (;;)
                ::pause();
        return Key::of(Key::Kind::Enter);
    }

  private:
    ScriptedFrontEnd& script_;
    fs::path log_;
    std::string stop_;
};

// Kills the child on every way out of the test.
struct ChildProcess {
    pid_t pid;
    ~ChildProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(GameLog, AKilledGameKeepsEveryFinishedTurn) {
    TempDirectory dir;
    const fs::path log = dir.path() / logName;
    ChildProcess child{::fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        int status = 3;
        try {
            ScriptedFrontEnd script;
            // Every player a computer player, so that Enter answers each wait.
            script.press().type("5").type("1").type("3").type("1").type("2").enter();
            StallingFrontEnd keys(script, log, 3);
            FixedClock clock(DateTime{2026, 12, 20, 9, 5, 7}, 12345);
            Machine machine(keys, clock, dir.path());
            Context ctx(machine);
            runProgram(ctx);
            status = 2;
        } catch (...) {}
        ::_exit(status);
    }

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string bytes;
    while (bytes.find(sj(turnHeader(3))) == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "turn 3 never reached the disk";
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, WNOHANG), 0) << "the game ended by itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(log, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        bytes = read.str();
    }
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    child.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Every turn that another turn followed is complete: its header and one
    // line for each of the three players.
    std::ifstream in(log, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    bytes = read.str();
    std::vector<std::size_t> headers;
    for (int turn = 1; bytes.find(sj(turnHeader(turn))) != std::string::npos; ++turn)
        headers.push_back(bytes.find(sj(turnHeader(turn))));
    ASSERT_GE(headers.size(), 3u);
    for (std::size_t t = 0; t + 1 < headers.size(); ++t) {
        std::string turn = bytes.substr(headers[t], headers[t + 1] - headers[t]);
        std::size_t at = 0;
        for (int p = 1; p <= 3; ++p) {
            at = turn.find(sj("  - PLAYER/ " + std::to_string(p) + ":"), at);
            EXPECT_NE(at, std::string::npos) << "turn " << t + 1 << ", player " << p;
        }
        EXPECT_TRUE(turn.ends_with("\r\n \r\n")) << "turn " << t + 1 << " ends in whole lines";
    }
}

} // namespace
} // namespace zelkora::testing
