// The simulator's files when a run is cut short, by a signal or by a full
// disk: every file is whole or not there, and standard error says what was
// kept; the progress bar leaves the terminal's line clean.
#include "e2e/shell.h"
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "support/case_names.h"
#include "support/file_contents.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The rows of the CSV are whole: each of the 15 columns, its race numbers
// from 1 up, three players a race. The count of races.
long wholeRaces(const std::string& csv) {
    std::vector<std::string> rows = splitLines(csv);
    EXPECT_TRUE(csv.ends_with("\n"));
    EXPECT_FALSE(rows.empty());
    if (rows.empty()) return 0;
    EXPECT_EQ(rows[0].rfind("race,seed,slot,", 0), 0u) << rows[0];
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 14)
            << "row " << i << ": " << rows[i];
        EXPECT_EQ(rows[i].rfind(std::to_string((i - 1) / 3 + 1) + ",", 0), 0u) << rows[i];
    }
    EXPECT_EQ((rows.size() - 1) % 3, 0u);
    return static_cast<long>((rows.size() - 1) / 3);
}

// The program started in `dir` with `arguments`, its standard error kept in
// the file "stderr".
pid_t start(const fs::path& dir, const std::vector<std::string>& arguments) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    int err = ::open("stderr", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (err < 0 || out < 0 || ::dup2(err, 2) < 0 || ::dup2(out, 1) < 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>("zelkora")};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZELKORA_BINARY, argv.data());
    ::_exit(127);
}

// Its exit status, or -1 when it did not end within the time (it is then
// killed).
int exitStatusOf(pid_t pid, std::chrono::seconds within) {
    int status = 0;
    for (auto deadline = std::chrono::steady_clock::now() + within;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms))
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::size_t racesLogged(const fs::path& logs) {
    std::error_code ec;
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(logs, ec))
        if (entry.path().extension() == ".LOG") ++count;
    return count;
}

struct StopSignal {
    int number;
    const char* name;
};

void PrintTo(const StopSignal& s, std::ostream* os) {
    *os << s.name;
}

class SimulatorStopped : public ::testing::TestWithParam<StopSignal> {};

// A signal in the middle of a run: the rows of the races played so far are
// whole, so are their logs and recordings, and standard error says so.
TEST_P(SimulatorStopped, KeepsTheRowsAndFilesOfTheRacesPlayedWhole) {
    const StopSignal& signal = GetParam();
    TempDir dir;
    pid_t pid = start(dir.path(), {"--simulate=1000000", "-S5", "-N3", "--jobs=3",
                                   "--csv=races.csv", "--logs=logs"});
    for (auto deadline = std::chrono::steady_clock::now() + 60s;
         racesLogged(dir.path() / "logs") < 12 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    ASSERT_GE(racesLogged(dir.path() / "logs"), 12u);
    ::kill(pid, signal.number);
    EXPECT_EQ(exitStatusOf(pid, 30s), 128 + signal.number);

    const long races = wholeRaces(fileContents(dir.path() / "races.csv"));
    EXPECT_GE(races, 12);
    EXPECT_EQ(fileContents(dir.path() / "stderr"),
              std::string("zelkora: stopped by ") + signal.name + " after " +
                  std::to_string(races) +
                  " of 1000000 races; races.csv holds the rows of those races; their logs and "
                  "recordings are in logs\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"logs", "races.csv", "stderr"}));
    const std::vector<std::string> kept = namesIn(dir.path() / "logs");
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(2 * races));
    for (const std::string& name : kept) {
        const std::string bytes = fileContents(dir.path() / "logs" / name);
        EXPECT_TRUE(bytes.ends_with(name.ends_with(".LOG") ? "\r\n" : "\n")) << name;
        EXPECT_LE(std::stol(name.substr(5)), races) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SimulatorStopped,
                         ::testing::Values(StopSignal{SIGTERM, "SIGTERM"},
                                           StopSignal{SIGINT, "SIGINT"},
                                           StopSignal{SIGHUP, "SIGHUP"}),
                         NamedByPrinting());

// A signal while the progress bar runs on a terminal: the bar is taken off
// its line before the program says where it stopped, and it ends by the
// signal, as the shell sees.
TEST(Simulator, ASignalTakesTheProgressBarOffTheTerminal) {
    TempDir dir;
    TmuxSession s(std::string(ZELKORA_BINARY) + " --simulate=1000000 -S5 -N3 --jobs=2", dir.path(),
                  100, 25);
    ASSERT_TRUE(s.waitFor("/1000000 races", 20s)) << s.screen();
    ASSERT_NE(s.programPid(), 0);
    ::kill(s.programPid(), SIGINT);
    ASSERT_TRUE(s.waitForExit(30s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 130);
    const std::string screen = s.screen();
    EXPECT_FALSE(contains(screen, "/1000000 races")) << screen;
    EXPECT_TRUE(contains(screen, "zelkora: stopped by SIGINT after ")) << screen;
}

constexpr std::size_t onePage = 4096;

// A full disk in the middle of the rows: the CSV of the run is not kept and
// the file of that name is left as it was; standard error names it.
TEST(Simulator, AFullDiskLeavesTheCsvAsItWas) {
    TempDir dir;
    MountedDisk disk(dir.path(), 8 * onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    std::ofstream(dir.path() / "races.csv") << "the rows of yesterday\n";
    std::ofstream(dir.path() / "FILLER")
        << std::string(fs::space(dir.path()).available - 2 * onePage, 'x');
    CommandRun run = runCommand("cd " + shellQuoted(dir.path().string()) + " && " + ZELKORA_BINARY +
                                    " --simulate=400 -S5 -N3 --csv=races.csv",
                                60);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, "zelkora: races.csv: No space left on device\n"
                          "zelkora: races.csv was not written: it is left as it was\n");
    EXPECT_EQ(fileContents(dir.path() / "races.csv"), "the rows of yesterday\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FILLER", "races.csv"}));
}

// A full disk among the logs: no empty or broken log is left, and the
// message names the file that did not fit.
TEST(Simulator, AFullDiskLeavesNoBrokenLogAndNamesTheFile) {
    TempDir dir;
    MountedDisk disk(dir.path(), 48 * onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    CommandRun run = runCommand("cd " + shellQuoted(dir.path().string()) + " && " + ZELKORA_BINARY +
                                    " --simulate=400 -S5 -N3 --logs=logs",
                                60);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.rfind("zelkora: logs/race-0", 0), 0u) << run.output;
    EXPECT_TRUE(run.output.ends_with(": No space left on device\n")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    const std::vector<std::string> kept = namesIn(dir.path() / "logs");
    EXPECT_GE(kept.size(), 2u);
    for (const std::string& name : kept) {
        ASSERT_EQ(name.rfind("race-0", 0), 0u) << name;
        const std::string bytes = fileContents(dir.path() / "logs" / name);
        EXPECT_TRUE(bytes.ends_with(name.ends_with(".LOG") ? "\r\n" : "\n"))
            << name << " of " << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace zelkora::testing
