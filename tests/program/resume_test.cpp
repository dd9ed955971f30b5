// A game left unfinished, however it was left, played on with --resume to
// its end: the log is the log of the same game played without a stop, its
// old logs stay where they were, and the screen is given back as it was.
#include "display/log_lines.h"
#include "platform/files/program_output.h"
#include "platform/recording/forwarding_front_end.h"
#include "program/program_run.h"
#include "program/race_records.h"
#include "program/resume.h"
#include "session/scripted_games.h"
#include "support/case_names.h"
#include "support/game_harness.h"
#include "support/replay_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

constexpr DateTime firstDay{2026, 12, 20, 9, 5, 7};
constexpr DateTime nextDay{2026, 12, 21, 18, 30, 0};

// Shows nothing, but keeps what the game would have shown.
class Watcher final : public ForwardingFrontEnd {
  public:
    using ForwardingFrontEnd::ForwardingFrontEnd;
    void present(const TextScreen& s, const GraphicsPlane& p) override {
        ++presents;
        screen = s;
        plane = p;
        ForwardingFrontEnd::present(s, p);
    }
    Key waitKey() override {
        if (presentsBeforeFirstKey < 0) presentsBeforeFirstKey = presents;
        return ForwardingFrontEnd::waitKey();
    }
    int presents = 0;
    int presentsBeforeFirstKey = -1;
    TextScreen screen;
    GraphicsPlane plane;
};

struct Sitting {
    PlayOutcome outcome;
    bool ranOut = false; // the keys ran out as if the program had been killed
    std::string planError;
    TextScreen lastScreen;
    GraphicsPlane lastPlane;
    int presentsBeforeFirstKey = -1;
};

LaunchOptions training() {
    LaunchOptions options;
    options.gameArguments = {"-S77"};
    return options;
}

LaunchOptions resuming() {
    LaunchOptions options;
    options.resume = true;
    return options;
}

Sitting play(const TempDirectory& dir, const LaunchOptions& options, DateTime day,
             const std::function<void(ScriptedFrontEnd&)>& script) {
    Sitting run;
    FixedClock clock(day, 1);
    ScriptedFrontEnd keys;
    script(keys);
    Watcher watcher(keys);
    const PlayPlace place{dir.path(), &clock};
    std::optional<PlayPlan> plan = planPlay(options, run.planError, place);
    if (!plan) return run;
    try {
        run.outcome = playOn(watcher, *plan, options, place);
    } catch (const ScriptExhausted&) {
        run.ranOut = true;
    }
    run.lastScreen = watcher.screen;
    run.lastPlane = watcher.plane;
    run.presentsBeforeFirstKey = watcher.presentsBeforeFirstKey;
    return run;
}

std::string fileOf(const TempDirectory& dir, const std::string& name) {
    std::string bytes, error;
    if (!fileExists(dir.path() / name)) return {};
    readWholeFile(dir.path() / name, bytes, error, largestRecording);
    return bytes;
}

void writeFile(const TempDirectory& dir, const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
}

std::vector<std::string> screenRows(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= TextScreen::rows; ++r) {
        std::string row;
        for (int c = 1; c <= TextScreen::columns; ++c)
            row += static_cast<char>(screen.cell(r, c).byte);
        rows.push_back(utf8(row));
    }
    return rows;
}

bool samePlane(const GraphicsPlane& a, const GraphicsPlane& b) {
    for (int y = 0; y < GraphicsPlane::height; ++y)
        for (int x = 0; x < GraphicsPlane::width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// The training game alone from the title to the card prompt of turn 3, a
// Ctrl+C in turn 2 answered "no" on the way.
void toTurnThree(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    playAlone(keys);
    keys.enter();
    keys.type("2").press();
    keys.type("3").interrupt().type("N").press();
}

// From the card prompt of turn 3 to the end of the game and out of the menu.
void fromTurnThree(ScriptedFrontEnd& keys) {
    for (int t = 3; t <= trainingTurns; ++t)
        keys.type(std::to_string(t % 8 + 1)).press();
    leaveResultsAsLast(keys);
    keys.press().type("9").type("Y");
}

// The same after the card of turn 3 was played: from the key after its
// announcement.
void afterTheCardOfTurnThree(ScriptedFrontEnd& keys) {
    keys.press();
    for (int t = 4; t <= trainingTurns; ++t)
        keys.type(std::to_string(t % 8 + 1)).press();
    leaveResultsAsLast(keys);
    keys.press().type("9").type("Y");
}

void wholeGame(ScriptedFrontEnd& keys) {
    toTurnThree(keys);
    fromTurnThree(keys);
}

// The date line of a log (its second header line, after the greeting).
std::string dateLineOf(const std::string& log) {
    std::size_t at = 0;
    for (std::size_t end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        if (isLogDateLine(log.substr(at, end - at))) return log.substr(at, end - at);
    return {};
}

struct Stop {
    const char* name;
    // Keys at the card prompt of turn 3 that leave the game there; none
    // for a program killed there.
    std::function<void(ScriptedFrontEnd&)> leave;
    bool killed;
    // The keys that play on from where it was left.
    std::function<void(ScriptedFrontEnd&)> playOn = fromTurnThree;
};

void PrintTo(const Stop& s, std::ostream* os) {
    *os << s.name;
}

class Resume : public ::testing::TestWithParam<Stop> {};

TEST_P(Resume, PlaysOnToTheLogOfAGameWithoutAStop) {
    std::string uninterrupted;
    {
        TempDirectory dir;
        Sitting run = play(dir, training(), firstDay, wholeGame);
        ASSERT_FALSE(run.ranOut);
        EXPECT_TRUE(run.outcome.lastWords.empty()) << run.outcome.lastWords;
        EXPECT_FALSE(fileExists(dir.path() / unfinishedGameFile))
            << "a game that ended is not kept";
        uninterrupted = fileOf(dir, "ZELKORA.LOG");
    }
    TempDirectory dir;
    writeFile(dir, "ZELKORA.LOG", "the game before\r\n");
    Sitting stopped = play(dir, training(), firstDay, [&](ScriptedFrontEnd& keys) {
        toTurnThree(keys);
        GetParam().leave(keys);
    });
    ASSERT_EQ(stopped.ranOut, GetParam().killed);
    if (!GetParam().killed) {
        EXPECT_EQ(stopped.outcome.lastWords,
                  "the game was left unfinished; zelkora --resume plays on from there");
    }
    ASSERT_TRUE(fileExists(dir.path() / unfinishedGameFile));
    const std::string stoppedLog = fileOf(dir, "ZELKORA.LOG");
    ASSERT_LT(stoppedLog.size(), uninterrupted.size());

    Sitting resumed = play(dir, resuming(), nextDay, GetParam().playOn);
    ASSERT_TRUE(resumed.planError.empty()) << resumed.planError;
    ASSERT_FALSE(resumed.ranOut);
    EXPECT_EQ(resumed.outcome.exitStatus, 0) << resumed.outcome.message;
    EXPECT_TRUE(resumed.outcome.lastWords.empty()) << resumed.outcome.lastWords;
    const std::string log = fileOf(dir, "ZELKORA.LOG");
    EXPECT_EQ(withoutDateLines(log), withoutDateLines(uninterrupted));
    EXPECT_EQ(log.substr(0, stoppedLog.size()), stoppedLog)
        << "the lines written stay as they were";
    EXPECT_EQ(dateLineOf(log), "12-20-2026  09:05:07") << "the date is the game's own";
    EXPECT_EQ(fileOf(dir, "ZELKORA.LBK"), "the game before\r\n") << "no log moved along";
    EXPECT_FALSE(fileExists(dir.path() / "ZELKORA.LB2"));
    EXPECT_FALSE(fileExists(dir.path() / unfinishedGameFile)) << "the game ended";
    Records records = readRecords(fileOf(dir, recordsFile));
    ASSERT_EQ(records.races.size(), 1u);
    EXPECT_EQ(records.races[0].date, "2026-12-21 18:30:00");
}

INSTANTIATE_TEST_SUITE_P(
    Stops, Resume,
    ::testing::Values(
        Stop{"ctrlCAnsweredYesAtTheCardPrompt",
             [](ScriptedFrontEnd& keys) { keys.interrupt().type("Y"); }, false},
        Stop{"ctrlCAnsweredYesAfterTheCardWasPlayed",
             [](ScriptedFrontEnd& keys) { keys.type("4").interrupt().type("y"); }, false,
             afterTheCardOfTurnThree},
        Stop{"endRequestedBySignalOrClosedWindow",
             [](ScriptedFrontEnd& keys) { keys.key(Key::end(143)); }, false},
        Stop{"killedAtTheCardPrompt", [](ScriptedFrontEnd&) {}, true},
        Stop{"killedWhileTheQuestionWasAnswered",
             [](ScriptedFrontEnd& keys) { keys.interrupt().key(Key::character("Y")); }, true}),
    NamedByPrinting());

// The resumed game is shown for the first time where it was left: the
// screen and the chart as the game last showed them before it stopped.
TEST(ResumeScreen, TheFirstPictureIsTheOneTheGameWasLeftWith) {
    TempDirectory dir;
    Sitting stopped = play(dir, training(), firstDay, toTurnThree);
    ASSERT_TRUE(stopped.ranOut);
    Sitting handOver = play(dir, resuming(), nextDay, [](ScriptedFrontEnd&) {});
    ASSERT_TRUE(handOver.ranOut) << "it waits for the card";
    EXPECT_EQ(handOver.presentsBeforeFirstKey, 1) << "nothing is shown while catching up";
    EXPECT_EQ(screenRows(handOver.lastScreen), screenRows(stopped.lastScreen));
    EXPECT_TRUE(samePlane(handOver.lastPlane, stopped.lastPlane));
}

// Two games in one run, the second left unfinished: playing on plays the
// first again unseen, and neither its log nor its race is written twice.
TEST(ResumeAfterAFinishedGame, TheFirstGameIsNeitherLoggedNorRecordedAgain) {
    auto firstGame = [](ScriptedFrontEnd& keys) {
        chooseTraining(keys);
        playAlone(keys);
        keys.enter();
        playCardOne(keys, trainingTurns);
        leaveResultsAsLast(keys);
    };
    TempDirectory dir;
    Sitting stopped = play(dir, training(), firstDay, [&](ScriptedFrontEnd& keys) {
        firstGame(keys);
        toTurnThree(keys);
    });
    ASSERT_TRUE(stopped.ranOut);
    const std::string firstLog = fileOf(dir, "ZELKORA.LBK");
    ASSERT_FALSE(firstLog.empty());
    ASSERT_EQ(readRecords(fileOf(dir, recordsFile)).races.size(), 1u);

    Sitting resumed = play(dir, resuming(), nextDay, fromTurnThree);
    ASSERT_FALSE(resumed.ranOut);
    EXPECT_EQ(resumed.outcome.exitStatus, 0) << resumed.outcome.message;
    EXPECT_EQ(fileOf(dir, "ZELKORA.LBK"), firstLog);
    EXPECT_FALSE(fileExists(dir.path() / "ZELKORA.LB2"));
    EXPECT_EQ(readRecords(fileOf(dir, recordsFile)).races.size(), 2u);

    TempDirectory straight;
    play(straight, training(), firstDay, [&](ScriptedFrontEnd& keys) {
        firstGame(keys);
        wholeGame(keys);
    });
    EXPECT_EQ(withoutDateLines(fileOf(dir, "ZELKORA.LOG")),
              withoutDateLines(fileOf(straight, "ZELKORA.LOG")));
}

TEST(ResumeRefused, WithoutAnUnfinishedGameOrWithGameOptions) {
    TempDirectory dir;
    Sitting none = play(dir, resuming(), nextDay, [](ScriptedFrontEnd&) {});
    EXPECT_NE(none.planError.find("no game left unfinished"), std::string::npos) << none.planError;
    play(dir, training(), firstDay, toTurnThree);
    LaunchOptions withOptions = resuming();
    withOptions.gameArguments = {"-N2"};
    Sitting refused = play(dir, withOptions, nextDay, [](ScriptedFrontEnd&) {});
    EXPECT_NE(refused.planError.find("give no game options"), std::string::npos)
        << refused.planError;
}

// A log on the disk that is not the unfinished game's, or keys that do not
// fit the game: nothing is played on and nothing is written.
TEST(ResumeRefused, ALogOfAnotherGameOrKeysThatDoNotFitAreLeftAsTheyAre) {
    TempDirectory dir;
    play(dir, training(), firstDay, toTurnThree);
    const std::string recording = fileOf(dir, unfinishedGameFile);
    writeFile(dir, "ZELKORA.LOG", "another log\r\n");
    Sitting otherLog = play(dir, resuming(), nextDay, fromTurnThree);
    EXPECT_EQ(otherLog.outcome.exitStatus, 1);
    EXPECT_NE(otherLog.outcome.lastWords.find("ZELKORA.LOG does not begin as the game's log"),
              std::string::npos)
        << otherLog.outcome.lastWords;
    EXPECT_EQ(fileOf(dir, "ZELKORA.LOG"), "another log\r\n");
    EXPECT_FALSE(fileExists(dir.path() / "ZELKORA.LBK"));

    std::string misfit = recording;
    const std::size_t number = misfit.find("\nnumber char 31\n");
    ASSERT_NE(number, std::string::npos) << misfit;
    misfit.replace(number, 16, "\nkey char 31\n");
    writeFile(dir, unfinishedGameFile, misfit);
    Sitting misfitting = play(dir, resuming(), nextDay, fromTurnThree);
    EXPECT_EQ(misfitting.outcome.exitStatus, 1);
    EXPECT_NE(misfitting.outcome.lastWords.find(std::string(unfinishedGameFile) +
                                                " line 7: the "
                                                "game waits for a number there"),
              std::string::npos)
        << misfitting.outcome.lastWords;
    EXPECT_EQ(fileOf(dir, "ZELKORA.LOG"), "another log\r\n");
}

// A crash while a key was written leaves half a line at the end: the game
// is played on from the key before it.
TEST(ResumeAfterACrash, AKeyCutShortIsLeftOut) {
    TempDirectory dir;
    play(dir, training(), firstDay, toTurnThree);
    writeFile(dir, unfinishedGameFile, fileOf(dir, unfinishedGameFile) + "line ch");
    std::string error;
    std::optional<Recording> recording = readUnfinishedGame(dir.path(), error);
    ASSERT_TRUE(recording) << error;
    Sitting resumed = play(dir, resuming(), nextDay, fromTurnThree);
    EXPECT_EQ(resumed.outcome.exitStatus, 0) << resumed.outcome.lastWords;
    EXPECT_FALSE(fileExists(dir.path() / unfinishedGameFile));
}

std::vector<RecordedKey> keys(const std::string& lines) {
    std::string error;
    auto recording = parseRecording(recordingHeader("0.59O", 1, "", "ja") + lines, "0.59O", error);
    EXPECT_TRUE(recording) << error;
    return recording ? recording->keys : std::vector<RecordedKey>{};
}

std::string linesOf(const std::vector<RecordedKey>& recorded) {
    std::string text;
    for (const RecordedKey& key : recorded)
        text += recordedKeyLine(key);
    return text;
}

// Only a Ctrl+C at the end and the typing of its answer are taken back: a
// key the game went on with after the question stays.
TEST(ResumeKeys, OnlyTheLastQuestionAndItsAnswerAreTakenBack) {
    struct Case {
        const char* recorded;
        const char* playedOn;
    };
    for (const Case& c : std::vector<Case>{
             {"key char 78\nline char 31\nline interrupt\nline char 59\nline enter\n",
              "key char 78\nline char 31\n"},
             {"key char 78\npoll interrupt\nline char 59\n", "key char 78\n"},
             {"key char 78\nkey interrupt\n", "key char 78\n"},
             {"key interrupt\nline char 4E\nline interrupt\nline char 59\nline enter\n", ""},
             {"key interrupt\nline char 4E\nline enter\nline char 33\nline enter\n",
              "key interrupt\nline char 4E\nline enter\nline char 33\nline enter\n"},
             {"key interrupt\nline char 4E\nline enter\nkey char 20\n",
              "key interrupt\nline char 4E\nline enter\nkey char 20\n"},
             {"line interrupt\nnumber char 31\n", "line interrupt\nnumber char 31\n"},
             {"key char 78\n", "key char 78\n"}})
        EXPECT_EQ(linesOf(keysToPlayOn(keys(c.recorded))), c.playedOn) << c.recorded;
}

TEST(ResumeLog, TheLogOnTheDiskMayDifferInTheDigitsOfItsDateAndBeCutShort) {
    const std::string replayed = "greeting\r\nheader\r\n12-21-2026  18:30:00\r\nturn 1\r\n";
    for (const std::string& onDisk : std::vector<std::string>{
             std::string(), "greeting\r\nheader\r\n12-20-2026  09:05:07\r\nturn 1\r\n",
             "greeting\r\nheader\r\n12-20-2026  09:05:07\r\ntu", "greeting\r\nheader\r\n12-20-20",
             replayed})
        EXPECT_TRUE(continuesTheLog(onDisk, replayed)) << onDisk;
    for (const std::string& onDisk :
         std::vector<std::string>{"greeting\r\nheader\r\n12-20-2026  09:05:07\r\nturn 2\r\n",
                                  "greeting\r\nheader\r\n12-20-2026 x09:05:07\r\nturn 1\r\n",
                                  "greetings\r\nheader\r\n12-20-2026  09:05:07\r\nturn 1\r\n",
                                  "greeting\r\nheadex", replayed + "turn 2\r\n"})
        EXPECT_FALSE(continuesTheLog(onDisk, replayed)) << onDisk;
}

} // namespace
} // namespace zelkora::testing
