#include "display/console.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "engine/game_flow.h"
#include "platform/files/files.h"
#include "scripted_games.h"
#include "session/errors.h"
#include "session/game_log.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

// A case named for the files it starts from, by their extensions.
std::string filesPresent(const ::testing::TestParamInfo<int>& p) {
    std::string name;
    const char* const extensions[] = {"LOG", "LBK", "LB2"};
    for (int i = 0; i < 3; ++i)
        if (p.param & (1 << i)) name += std::string(name.empty() ? "" : "_") + extensions[i];
    return name.empty() ? std::string("none") : name;
}

INSTANTIATE_TEST_SUITE_P(WhichFilesExist, LogRotation, ::testing::Range(0, 8), filesPresent);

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

TEST(GameLog, ARaceWritesGreetingHeaderAndEveryTurnWithCrLf) {
    GameHarness h;
    chooseTraining(h.keys);
    playAlone(h.keys);
    h.keys.enter();
    playCardOne(h.keys, trainingTurns);
    // The race as it stands at its results, before the next game resets it.
    GameState race;
    h.keys.check([&] { race = h.ctx.state; });
    leaveResultsAsLast(h.keys);
    ASSERT_FALSE(h.runProgram()) << "the script ends at the next title";
    ASSERT_EQ(h.keys.pending(), 0u);
    ASSERT_EQ(race.gameOver, 1);
    ASSERT_EQ(race.rules.turnCount, trainingTurns);

    const std::string bytes = h.fileBytes(logName);
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'),
              std::count(bytes.begin(), bytes.end(), '\n'));
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "line end at byte " << at;

    // Without computer players the greeting is one line; each turn of the
    // training game is its header, the player and the move.
    std::vector<std::string> expected = {"   ☆ﾐ ゲーム開始ですぅ(^^)",
                                         "☆☆ぴりらかゼルコラ  0.59O ゲームログ☆☆",
                                         "12-20-2026  09:05:07"};
    for (int turn = 1; turn <= trainingTurns; ++turn) {
        expected.push_back(" ");
        expected.push_back(turnHeader(turn));
        expected.push_back(playerLine(h, 1));
        expected.push_back(" 位置" + realNumberText(race.at(1, turn - 1).position) + "→" +
                           realNumberText(race.at(1, turn).position));
    }
    const std::vector<std::string> lines = h.fileLines(logName);
    ASSERT_GT(lines.size(), expected.size()) << "the final results follow the race";
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::ssize(expected)),
              expected);
    for (std::size_t i = expected.size(); i < lines.size(); ++i)
        EXPECT_FALSE(lines[i].starts_with("   --- ") || lines[i].starts_with("  - PLAYER/"))
            << "line " << i + 1 << ": " << lines[i];
}

void renamePlayerOne(ScriptedFrontEnd& keys, std::string_view name) {
    keys.type("1").type("2").type("1").type(name).type("0");
}

TEST(GameLog, ThreeGamesLeaveTheLastThreeLogs) {
    GameHarness h;
    h.writeFile(beforeThatName, "older than all\r\n");
    const char* names[] = {"いち", "にい", "さん"};
    for (const char* name : names) {
        chooseTraining(h.keys);
        playAlone(h.keys);
        renamePlayerOne(h.keys, name);
        h.keys.enter();
        playCardOne(h.keys, trainingTurns);
        leaveResultsAsLast(h.keys);
    }
    h.keys.press().type("9").type("Y"); // quitting in the menu rotates nothing
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);
    EXPECT_EQ(h.keys.pending(), 0u);

    auto turnsOf = [&](const std::string& file, const char* name) {
        std::vector<std::string> lines = h.fileLines(file);
        return std::count(lines.begin(), lines.end(), "  - PLAYER/ 1:" + std::string(name) + "-");
    };
    EXPECT_EQ(turnsOf(logName, "さん"), trainingTurns);
    EXPECT_EQ(turnsOf(previousName, "にい"), trainingTurns);
    EXPECT_EQ(turnsOf(beforeThatName, "いち"), trainingTurns);
    EXPECT_EQ(turnsOf(logName, "にい"), 0);
    EXPECT_EQ(turnsOf(previousName, "いち"), 0);
    EXPECT_EQ(turnsOf(beforeThatName, "さん"), 0);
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
    if (!c.prepare(h.directory.path())) GTEST_SKIP() << "this fault cannot be made here";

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
    playTrainingAlone(h.keys);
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

// The title key, the training game, and player 1 made a computer player too,
// so that a key answers every wait of the race.
void chooseTrainingOfComputers(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    keys.type("1").type("3").type("1").type("2").enter();
}

// Where the game stood when it was stopped.
struct StopReport {
    int turn;
    int player;
    int turnPhase;
};

// Delivers its script, then Enter for every wait until the game reaches
// `stopTurn`; at the first wait of that turn it reports where the game stands
// and then waits for ever, like a player who has walked away.
class StallingFrontEnd final : public FrontEnd {
  public:
    StallingFrontEnd(ScriptedFrontEnd& script, int stopTurn, int reportTo)
        : script_(script), stopTurn_(stopTurn), reportTo_(reportTo) {}
    void present(const TextScreen&, const GraphicsPlane&) override {}
    std::optional<Key> pollKey() override { return std::nullopt; }
    void showCursor(bool) override {}
    Key waitKey() override {
        if (script_.pending() > 0) return script_.waitKey();
        if (state && state->gameOver == 0 && state->turn == stopTurn_) {
            const StopReport report{state->turn, state->currentPlayer, state->turnPhase};
            if (::write(reportTo_, &report, sizeof report) != sizeof report) ::_exit(4);
            for (;;)
                ::pause();
        }
        return Key::of(Key::Kind::Enter);
    }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override { return waitKey(); }
    const GameState* state = nullptr;

  private:
    ScriptedFrontEnd& script_;
    int stopTurn_;
    int reportTo_;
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

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        if (::pipe(ends) != 0) ends[0] = ends[1] = -1;
    }
    ~Pipe() {
        for (int end : ends)
            if (end >= 0) ::close(end);
    }
    void close(int which) {
        ::close(ends[which]);
        ends[which] = -1;
    }
};

TEST(GameLog, AKilledGameKeepsEveryFinishedTurn) {
    constexpr int stopTurn = 5;
    // The same race played to its end, for the bytes it writes.
    GameHarness whole;
    chooseTrainingOfComputers(whole.keys);
    whole.keys.press(1000);
    ASSERT_FALSE(whole.runProgram());
    const std::string reference = whole.fileBytes(logName);
    const std::size_t finishedTurns = reference.find(sj(" \r\n" + turnHeader(stopTurn)));
    ASSERT_NE(finishedTurns, std::string::npos);
    ASSERT_NE(reference.find(sj(turnHeader(trainingTurns))), std::string::npos);

    TempDirectory dir;
    Pipe report;
    ASSERT_GE(report.ends[0], 0);
    ChildProcess child{::fork()};
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        int status = 3;
        try {
            report.close(0);
            ScriptedFrontEnd script;
            chooseTrainingOfComputers(script);
            StallingFrontEnd keys(script, stopTurn, report.ends[1]);
            FixedClock clock(DateTime{2026, 12, 20, 9, 5, 7}, 12345);
            Machine machine(keys, clock, dir.path());
            Context ctx(machine);
            keys.state = &ctx.state;
            runProgram(ctx);
            status = 2;
        } catch (...) {}
        ::_exit(status);
    }
    report.close(1);

    // The child stands in the middle of a turn: a card of it played, the key
    // after the announcement awaited.
    pollfd ready{report.ends[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the game never reached turn " << stopTurn;
    StopReport stop{};
    ASSERT_EQ(::read(report.ends[0], &stop, sizeof stop), static_cast<ssize_t>(sizeof stop))
        << "the game ended before turn " << stopTurn;
    EXPECT_EQ(stop.turn, stopTurn);
    EXPECT_EQ(stop.player, 1);
    EXPECT_EQ(stop.turnPhase, 1);
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    child.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // What reached the disk is what the game wrote, in whole lines, and it
    // holds every turn before the one the game was killed in.
    std::ifstream in(dir.path() / logName, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string kept = read.str();
    EXPECT_GE(kept.size(), finishedTurns);
    EXPECT_TRUE(reference.starts_with(kept)) << utf8(kept);
    EXPECT_TRUE(kept.ends_with("\r\n"));
}

} // namespace
} // namespace zelkora::testing
