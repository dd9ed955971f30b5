// A game recorded from its keys plays back to the same log; a recording cut
// short plays to where it ends; one that does not fit the game stops there
// with the line named; the person watching can pause, step and stop.
#include "platform/recording/recording_format.h"
#include "session/scripted_games.h"
#include "support/replay_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

using Outcome = ReplayFrontEnd::Outcome;

// A training game alone, with a wrong key taken back, a Ctrl+C answered
// "no" at a card prompt, and out through the menu.
void trainingWithSlips(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    playAlone(keys);
    keys.enter();
    for (int t = 1; t <= trainingTurns; ++t) {
        if (t == 3) keys.key(Key::character("7")).key(Key::of(Key::Kind::Backspace));
        if (t == 5) keys.interrupt().type("N");
        keys.type(std::to_string(t % 8 + 1)).press();
    }
    leaveResultsAsLast(keys);
    keys.press().type("9").type("Y");
}

// The header, and the lines of the keys (each with its line feed).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at + 1));
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i)
        text += lines[i];
    return text;
}

TEST(Replay, ARecordedGamePlaysBackToTheSameLog) {
    RecordedGame game = recordGame("", trainingWithSlips);
    ASSERT_TRUE(game.endedByItself);
    ASSERT_FALSE(game.log.empty());
    EXPECT_NE(game.recording.find("seed 4242\n"), std::string::npos) << game.recording;
    EXPECT_NE(game.recording.find("line backspace\n"), std::string::npos);
    EXPECT_NE(game.recording.find("line interrupt\n"), std::string::npos);

    ReplayedGame replay = replayGame(game.recording);
    EXPECT_EQ(replay.outcome, Outcome::Playing) << replay.message;
    EXPECT_EQ(replay.end.exitStatus, 0);
    EXPECT_NE(replay.log, game.log) << "the replay has a date of its own";
    EXPECT_EQ(withoutDateLines(replay.log), withoutDateLines(game.log));
}

TEST(Replay, TheSeedOfTheCommandLineIsTheRecordedOne) {
    RecordedGame game = recordGame("-S77", trainingWithSlips, 1);
    EXPECT_NE(game.recording.find("seed 77\ncommand -S77\n"), std::string::npos) << game.recording;
    ReplayedGame replay = replayGame(game.recording);
    EXPECT_EQ(withoutDateLines(replay.log), withoutDateLines(game.log));
    EXPECT_NE(withoutDateLines(recordGame("-S78", trainingWithSlips).log),
              withoutDateLines(game.log));
}

TEST(Replay, AGameInEnglishReplaysInEnglish) {
    RecordedGame english = recordGame("-S5", trainingWithSlips, 1, "en");
    EXPECT_NE(english.recording.find("\nlanguage en\n"), std::string::npos) << english.recording;
    RecordedGame japanese = recordGame("-S5", trainingWithSlips, 1);
    EXPECT_NE(withoutDateLines(english.log), withoutDateLines(japanese.log));
    EXPECT_EQ(withoutDateLines(replayGame(english.recording).log), withoutDateLines(english.log));
}

TEST(Replay, ARecordingCutShortPlaysToItsEnd) {
    RecordedGame game = recordGame("", trainingWithSlips);
    std::vector<std::string> lines = linesOf(game.recording);
    std::string full = withoutDateLines(game.log);
    std::size_t previous = 0;
    for (std::size_t keep : {30, 50, 70}) {
        SCOPED_TRACE("lines kept: " + std::to_string(keep));
        ReplayedGame replay = replayGame(joined(lines, keep));
        EXPECT_EQ(replay.outcome, Outcome::RanOut);
        EXPECT_NE(replay.message.find("ends at line " + std::to_string(keep)), std::string::npos)
            << replay.message;
        std::string part = withoutDateLines(replay.log);
        EXPECT_EQ(full.compare(0, part.size(), part), 0) << "the log so far is the same";
        EXPECT_GT(part.size(), previous) << "more keys, more of the game";
        EXPECT_LT(part.size(), full.size());
        previous = part.size();
    }
}

// A key line of the recording replaced, and what the replay must say.
struct Damage {
    std::string line;
    std::string expected;
};

TEST(Replay, ARecordingThatDoesNotFitStopsAtItsLine) {
    RecordedGame game = recordGame("", trainingWithSlips);
    std::vector<std::string> lines = linesOf(game.recording);
    ASSERT_EQ(lines[6], "number char 31\n") << "the menu's answer";
    const Damage damages[] = {
        {"key char 31\n", "line 7: the game waits for a number here, the recording has a key"},
        {"line enter\n", "line 7: the game waits for a number here, the recording has a line"},
        {"poll interrupt\n", "line 7: the game waits for a number here, the recording has a "
                             "Ctrl+C taken between waits"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.line);
        lines[6] = d.line;
        ReplayedGame replay = replayGame(joined(lines, lines.size()));
        EXPECT_EQ(replay.outcome, Outcome::Misfit);
        EXPECT_NE(replay.message.find(d.expected), std::string::npos) << replay.message;
    }
}

TEST(Replay, TheViewerPausesStepsAndStops) {
    RecordedGame game = recordGame("", trainingWithSlips);
    ReplayedGame stopped = replayGame(
        game.recording, [](ScriptedFrontEnd& viewer) { viewer.key(Key::of(Key::Kind::Escape)); });
    EXPECT_EQ(stopped.outcome, Outcome::Stopped);
    EXPECT_NE(stopped.message.find("stopped before line 6"), std::string::npos) << stopped.message;

    // Paused at the first key, Enter gives one key at a time: three steps
    // take the title key and the menu's "1" and Enter, and a Ctrl+C stops
    // before the next.
    ReplayedGame stepped = replayGame(game.recording, [](ScriptedFrontEnd& viewer) {
        viewer.press().enter().enter().enter().interrupt();
    });
    EXPECT_EQ(stepped.outcome, Outcome::Stopped);
    EXPECT_NE(stepped.message.find("stopped before line 9"), std::string::npos) << stepped.message;

    // Space again goes on at the pace, to the end of the game.
    ReplayedGame resumed = replayGame(
        game.recording, [](ScriptedFrontEnd& viewer) { viewer.press().enter().press(); });
    EXPECT_EQ(resumed.outcome, Outcome::Playing) << resumed.message;
    EXPECT_EQ(withoutDateLines(resumed.log), withoutDateLines(game.log));
}

} // namespace
} // namespace zelkora::testing
