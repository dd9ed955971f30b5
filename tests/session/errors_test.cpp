#include "display/console.h"
#include "platform/files/files.h"
#include "platform/text/text_encoding.h"
#include "scripted_games.h"
#include "session/errors.h"
#include "support/case_names.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace zelkora::testing {
namespace {

enum class Message { None, NotFound, BadName, Numbered };

struct ErrorCase {
    int number;
    const char* label;
    bool goesOn;
    int fileMissing;
    Message message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.number << " under \"" << c.label << '"';
}

class ErrorHandler : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorHandler, DecidesByNumberAndLabel) {
    const ErrorCase& c = GetParam();
    GameHarness h;
    h.ctx.state.activityLabel = c.label;
    h.ctx.state.fileMissing = 1;

    std::optional<ProgramEnd> end = endOf([&] { handleError(h.ctx, c.number); });

    EXPECT_EQ(h.ctx.state.fileMissing, c.fileMissing);
    if (c.goesOn) {
        EXPECT_FALSE(end);
        EXPECT_EQ(h.row(1), "");
        EXPECT_EQ(cursorColumn(h.ctx), 1);
        return;
    }
    ASSERT_TRUE(end);
    EXPECT_NE(end->exitStatus, 0);
    EXPECT_EQ(end->errorNumber, c.number);
    switch (c.message) {
    case Message::NotFound:
        EXPECT_EQ(h.row(1), "ファイルが見つかりませんでした");
        break;
    case Message::BadName:
        EXPECT_EQ(h.row(1), "ファイル名が異常です");
        break;
    case Message::Numbered:
        // The number and the label each open a print zone of 14 columns.
        EXPECT_EQ(h.findInRow(1, "エラーです。ごめんなさい NO."), 1);
        EXPECT_EQ(h.findInRow(1, " " + std::to_string(c.number) + " "), 43);
        EXPECT_EQ(h.findInRow(1, c.label), 57);
        break;
    case Message::None:
        FAIL() << "a fatal error always says why";
        break;
    }
    EXPECT_EQ(cursorRow(h.ctx), 2) << "the message is a whole line";
}

INSTANTIATE_TEST_SUITE_P(
    NumbersAndLabels, ErrorHandler,
    ::testing::Values(ErrorCase{53, "CHRDATAFILE", true, 1, Message::None},
                      ErrorCase{53, "OLDLOGBACKUP", true, 0, Message::None},
                      ErrorCase{53, "AFTEROLDLOGBACKUP", false, 0, Message::NotFound},
                      ErrorCase{53, "LOGOPEN", false, 0, Message::NotFound},
                      ErrorCase{53, "AFTERLOGOPEN", false, 0, Message::NotFound},
                      ErrorCase{53, "MAINLOOP0", false, 0, Message::NotFound},
                      ErrorCase{53, "", false, 0, Message::NotFound},
                      ErrorCase{52, "CHRDATAFILE", false, 0, Message::BadName},
                      ErrorCase{55, "OLDLOGBACKUP", false, 0, Message::BadName},
                      ErrorCase{64, "CHRDATAFILE", false, 0, Message::Numbered},
                      ErrorCase{75, "OLDLOGBACKUP", false, 0, Message::Numbered},
                      ErrorCase{61, "MAINLOOP0", false, 0, Message::Numbered}),
    NamedByPrinting());

TEST(ProgramEnds, EveryEndClosesTheFilesAndKeepsWhatWasWritten) {
    struct Way {
        const char* name;
        std::function<void(Context&)> end;
        int exitStatus;
        int errorNumber;
    };
    const Way ways[] = {
        {"endProgram", [](Context& ctx) { endProgram(ctx); }, 0, 0},
        {"fatal error", [](Context& ctx) { handleError(ctx, fileError::diskFull); }, 1, 61},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameHarness h;
        FileSystem& files = h.machine.files;
        int number = files.openForAppending("KEEP.TXT");
        ASSERT_NE(number, 0);
        files.write(number, "written\r\n");

        std::optional<ProgramEnd> end = endOf([&] { way.end(h.ctx); });

        ASSERT_TRUE(end);
        EXPECT_EQ(end->exitStatus, way.exitStatus);
        EXPECT_EQ(end->errorNumber, way.errorNumber);
        EXPECT_EQ(h.fileBytes("KEEP.TXT"), "written\r\n");
        EXPECT_NE(files.openForAppending("KEEP.TXT"), 0) << "the file is no longer open";
    }
}

TEST(ProgramEnds, FileFailuresReachTheInstalledHandler) {
    GameHarness h;
    installErrorHandler(h.ctx);
    GameState& g = h.ctx.state;
    FileSystem& files = h.machine.files;

    g.activityLabel = "OLDLOGBACKUP";
    EXPECT_FALSE(endOf([&] { files.remove("ZELKORA.LB2"); }));
    EXPECT_FALSE(endOf([&] { files.rename("ZELKORA.LOG", "ZELKORA.LBK"); }));
    EXPECT_FALSE(h.fileExists("ZELKORA.LBK"));

    g.activityLabel = "CHRDATAFILE";
    EXPECT_EQ(files.openForReading("NONE.CHD"), 0);
    EXPECT_EQ(g.fileMissing, 1);

    std::optional<ProgramEnd> end = endOf([&] { files.openForReading(""); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->errorNumber, fileError::badFileName);
    EXPECT_NE(h.findInRow(1, "CHRDATAFILE"), 0);
}

struct AnswerCase {
    const char* name;
    std::function<void(ScriptedFrontEnd&)> answer;
    bool ends;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class InterruptionQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(InterruptionQuestion, OnlyExactlyYEndsTheProgram) {
    const AnswerCase& c = GetParam();
    GameHarness h;
    int number = h.machine.files.openForAppending("GAME.LOG");
    h.machine.files.write(number, "line\r\n");
    locate(h.ctx, 5, 11);
    setColour(h.ctx, 5);
    c.answer(h.keys);

    std::optional<ProgramEnd> end = endOf([&] { handleInterrupt(h.ctx); });

    EXPECT_EQ(h.findInRow(5, "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)"), 11);
    EXPECT_EQ(h.colourAt(5, 11), 5);
    EXPECT_EQ(h.findInRow(6, "? "), 1);
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_FALSE(h.machine.interruptPending());
    if (c.ends) {
        ASSERT_TRUE(end);
        EXPECT_EQ(end->exitStatus, 0);
        EXPECT_EQ(end->errorNumber, 0);
        EXPECT_EQ(h.fileBytes("GAME.LOG"), "line\r\n");
    } else {
        EXPECT_FALSE(end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InterruptionQuestion,
    ::testing::Values(
        AnswerCase{"Y", [](ScriptedFrontEnd& k) { k.type("Y"); }, true},
        AnswerCase{"y", [](ScriptedFrontEnd& k) { k.type("y"); }, true},
        AnswerCase{"YES", [](ScriptedFrontEnd& k) { k.type("YES"); }, false},
        AnswerCase{"blanksAroundY", [](ScriptedFrontEnd& k) { k.type(" y "); }, true},
        AnswerCase{"fullWidthY", [](ScriptedFrontEnd& k) { k.type("Ｙ"); }, false},
        AnswerCase{"n", [](ScriptedFrontEnd& k) { k.type("n"); }, false},
        AnswerCase{"empty", [](ScriptedFrontEnd& k) { k.enter(); }, false},
        AnswerCase{"ctrlC", [](ScriptedFrontEnd& k) { k.key(Key::character("Y")).interrupt(); },
                   false}),
    [](const auto& p) { return std::string(p.param.name); });

struct GameRun {
    bool endedByItself;
    std::string log;
    std::string screen;
};

GameRun runGame(const std::function<void(ScriptedFrontEnd&)>& script) {
    GameHarness h;
    script(h.keys);
    GameRun run{h.runProgram(), h.fileBytes("ZELKORA.LOG"), h.screenText()};
    EXPECT_EQ(h.keys.pending(), 0u);
    return run;
}

// The training game with the setup as it stands: a human and two computer
// players. `turn` plays one turn; after the results one key more, for a
// human in the last place or for the title, so that the script ends at the
// title or the menu, where no question is left on the screen.
void playWithComputers(ScriptedFrontEnd& keys,
                       const std::function<void(ScriptedFrontEnd&, int)>& turn) {
    keys.enter().press(); // the setup accepted; the greeting of the computer players
    for (int t = 1; t <= trainingTurns; ++t)
        turn(keys, t);
    keys.press(2);
}

TEST(Interruption, AnsweredNoAnywhereTheGameGoesOnUnchanged) {
    GameRun plain = runGame([](ScriptedFrontEnd& k) {
        chooseTraining(k);
        playWithComputers(k, [](ScriptedFrontEnd& keys, int) { keys.type("1").press(3); });
    });
    GameRun interrupted = runGame([](ScriptedFrontEnd& k) {
        k.interrupt().type("n").press();                             // at the title key
        k.key(Key::character("3")).interrupt().type("no").type("1"); // in the menu line
        k.interrupt().interrupt(); // at the setup question, and at the question itself
        k.interrupt().type("n");   // at the greeting of the computer players
        playWithComputers(k, [](ScriptedFrontEnd& keys, int t) {
            if (t == 1) keys.interrupt().type("n"); // at the card prompt
            keys.type("1");
            if (t == 2) keys.interrupt().type("n"); // after the human's announcement
            keys.press();
            if (t == 3) keys.interrupt().type("n"); // in a computer player's turn
            keys.press(2);
            if (t == trainingTurns) keys.interrupt().type("n"); // at the final results
        });
    });
    ASSERT_FALSE(plain.endedByItself);
    EXPECT_FALSE(interrupted.endedByItself);
    ASSERT_NE(plain.log.find(sj("   --- ﾀｰﾝ  25---")), std::string::npos);
    EXPECT_EQ(interrupted.log, plain.log);
    EXPECT_EQ(interrupted.screen, plain.screen);
}

struct StopCase {
    const char* name;
    std::function<void(ScriptedFrontEnd&)> playUntilTheStop;
    int turn;           // the turn the stop comes in, 0 for after the race
    int linesOfTheTurn; // lines of that turn written before the stop
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class InterruptionAnsweredYes : public ::testing::TestWithParam<StopCase> {};

// The log of the uninterrupted game up to the stop: the header of the turn
// and the lines it wrote before the stop.
std::string logUntil(const std::string& log, int turn, int linesOfTheTurn) {
    if (turn == 0) return log;
    const std::string header = sj(" \r\n   --- ﾀｰﾝ  " + std::to_string(turn) + "---\r\n");
    std::size_t end = log.find(header);
    if (end == std::string::npos) return "(no turn " + std::to_string(turn) + ")";
    end += header.size();
    for (int line = 0; line < linesOfTheTurn; ++line)
        end = log.find("\r\n", end) + 2;
    return log.substr(0, end);
}

TEST_P(InterruptionAnsweredYes, EndsTheProgramWithEveryLineWrittenSoFar) {
    const StopCase& c = GetParam();
    const GameRun whole = runGame(playTrainingAlone);
    GameHarness h;
    c.playUntilTheStop(h.keys);
    h.keys.interrupt().type("y");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, 0);
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_EQ(h.fileBytes("ZELKORA.LOG"), logUntil(whole.log, c.turn, c.linesOfTheTurn));
}

void startAlone(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    playAlone(keys);
    keys.enter();
}

const StopCase stops[] = {
    {"atTheCardPromptOfTurn3",
     [](ScriptedFrontEnd& k) {
         startAlone(k);
         playCardOne(k, 2);
     },
     3, 1},
    {"afterTheAnnouncementOfTurn12",
     [](ScriptedFrontEnd& k) {
         startAlone(k);
         playCardOne(k, 11);
         k.type("1");
     },
     12, 2},
    {"atTheFinalResults",
     [](ScriptedFrontEnd& k) {
         startAlone(k);
         playCardOne(k, trainingTurns);
     },
     0, 0},
};

INSTANTIATE_TEST_SUITE_P(Stops, InterruptionAnsweredYes, ::testing::ValuesIn(stops),
                         [](const auto& p) { return std::string(p.param.name); });

// SIGTERM, a hangup or a closed window: the front end asks for the end, and
// the game ends at its wait as a confirmed interruption does, without the
// question, with the exit status the front end gave.
class EndRequested : public ::testing::TestWithParam<StopCase> {};

TEST_P(EndRequested, EndsWithItsStatusAndEveryLineWrittenSoFar) {
    const StopCase& c = GetParam();
    const GameRun whole = runGame(playTrainingAlone);
    GameHarness h;
    c.playUntilTheStop(h.keys);
    h.keys.key(Key::end(143));
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 143);
    EXPECT_EQ(h.end.errorNumber, 0);
    EXPECT_EQ(h.screenText().find("[CTRL]+[C]"), std::string::npos);
    EXPECT_EQ(h.fileBytes("ZELKORA.LOG"), logUntil(whole.log, c.turn, c.linesOfTheTurn));
}

INSTANTIATE_TEST_SUITE_P(Stops, EndRequested, ::testing::ValuesIn(stops),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EndRequested, WhileTheInterruptionQuestionIsAskedEndsWithoutAnAnswer) {
    GameHarness h;
    startAlone(h.keys);
    h.keys.interrupt().key(Key::character("n")).key(Key::end(129));
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 129);
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_NE(h.screenText().find("(Y/OTHER)"), std::string::npos);
    EXPECT_NE(h.fileBytes("ZELKORA.LOG").find(sj("   --- ﾀｰﾝ  1---")), std::string::npos);
}

TEST(EndRequested, NoWaitBlocksAfterTheRequest) {
    GameHarness h;
    h.keys.key(Key::end(143));
    EXPECT_EQ(h.machine.waitKey().kind, Key::Kind::Interrupt);
    EXPECT_EQ(h.machine.endRequest(), 143);
    int waits = h.keys.waits;
    EXPECT_EQ(h.machine.waitKey().kind, Key::Kind::Interrupt);
    EXPECT_EQ(h.machine.readLine().interrupted, true);
    EXPECT_EQ(h.keys.waits, waits) << "the front end is not asked again";
    std::optional<ProgramEnd> end = endOf([&] { waitForKey(h.ctx); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitStatus, 143);
}

} // namespace
} // namespace zelkora::testing
