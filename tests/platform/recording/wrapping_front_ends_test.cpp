// The recorders, the replay and the catch-up of a resumed game wrap the
// front end the game is shown on. What they leave alone passes through to
// it, and keys typed ahead are dropped through their own pollKey: a Ctrl+C
// among them is recorded, and comes back at the same place in the replay.
#include "platform/files/program_output.h"
#include "platform/recording/catch_up_front_end.h"
#include "platform/recording/key_recorder.h"
#include "platform/recording/replay_front_end.h"
#include "platform/recording/run_recorder.h"
#include "support/file_contents.h"
#include "support/game_harness.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zelkora::testing {
namespace {

TEST(WrappingFrontEnds, ACtrlCAmongDiscardedKeysIsRecordedAndReplayed) {
    TempDirectory dir;
    const std::filesystem::path file = dir.path() / "game.zrec";
    ScriptedFrontEnd shown;
    shown.typeAhead(Key::character("a"))
        .typeAhead(Key::of(Key::Kind::Interrupt))
        .typeAhead(Key::character("b"));
    std::string error;
    auto recorder = KeyRecorder::open(shown, file, recordingHeader("0.59O", 7, "", "ja"), error);
    ASSERT_TRUE(recorder) << error;
    TextScreen screen;
    GraphicsPlane plane;
    recorder->present(screen, plane);
    EXPECT_EQ(shown.presents, 1);
    std::optional<Key> kept = recorder->discardPendingKeys(10);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kind, Key::Kind::Interrupt);
    EXPECT_EQ(shown.typedAhead(), 0u);
    recorder.reset();

    std::string text;
    ASSERT_TRUE(readWholeFile(file, text, error, largestRecording)) << error;
    std::optional<Recording> recording = parseRecording(text, "0.59O", error);
    ASSERT_TRUE(recording) << error << "\n" << text;
    ASSERT_EQ(recording->keys.size(), 1u) << text;
    EXPECT_TRUE(recording->keys[0].polled);

    ScriptedFrontEnd viewer;
    ReplayFrontEnd replay(viewer, *recording, 1000);
    replay.present(screen, plane);
    EXPECT_EQ(viewer.presents, 1);
    kept = replay.discardPendingKeys(10);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kind, Key::Kind::Interrupt);
    EXPECT_FALSE(replay.discardPendingKeys(10));
}

// A recording that cannot even hold its header is no file at all, and one
// of the same name from before is left as it was.
TEST(WrappingFrontEnds, ARecordingWithoutRoomForItsHeaderLeavesNoFile) {
    TempDirectory dir;
    MountedDisk disk(dir.path(), 2 * 4096);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    std::ofstream(dir.path() / "old.zrec", std::ios::binary) << "zelkora-recording 1\n";
    disk.fill();
    ScriptedFrontEnd shown;
    for (const char* name : {"game.zrec", "old.zrec"}) {
        std::string error;
        EXPECT_FALSE(KeyRecorder::open(shown, dir.path() / name,
                                       recordingHeader("0.59O", 7, "-N3", "ja"), error));
        EXPECT_EQ(error, std::string("cannot write the recording ") + (dir.path() / name).string() +
                             ": No space left on device");
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FILLER", "old.zrec"}));
    EXPECT_EQ(fileContents(dir.path() / "old.zrec"), "zelkora-recording 1\n");
}

// Each key is on the disk as soon as it is taken; when the disk runs full
// the recording ends in the last whole line, and replays to it.
TEST(WrappingFrontEnds, ARecordingOnADiskThatRunsFullEndsInAWholeLine) {
    TempDirectory dir;
    MountedDisk disk(dir.path(), 2 * 4096);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const std::filesystem::path file = dir.path() / "game.zrec";
    ScriptedFrontEnd shown;
    shown.press(1000);
    std::string error;
    auto recorder = KeyRecorder::open(shown, file, recordingHeader("0.59O", 7, "", "ja"), error);
    ASSERT_TRUE(recorder) << error;
    disk.fill();
    int taken = 0;
    for (; taken < 1000 && recorder->failure().empty(); ++taken) {
        recorder->expectWait(taken % 2 ? WaitKind::Key : WaitKind::Line);
        recorder->waitKey();
        EXPECT_EQ(fileContents(file).back(), '\n') << "after key " << taken;
    }
    EXPECT_EQ(recorder->failure(), file.string() + ": No space left on device");
    const std::string text = fileContents(file);
    EXPECT_GT(text.size(), 3000u);
    std::optional<Recording> recording = parseRecording(text, "0.59O", error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(static_cast<int>(recording->keys.size()), taken - 1)
        << "every key but the one that did not fit";
}

// To the game a page the person reads is a key wait like any other: it is
// recorded as one, and a recorded key fits it.
TEST(WrappingFrontEnds, APageThePersonReadsIsRecordedAsAKeyWait) {
    TempDirectory dir;
    ScriptedFrontEnd shown;
    shown.press();
    std::string error;
    auto recorder = KeyRecorder::open(shown, dir.path() / "game.zrec",
                                      recordingHeader("0.59O", 7, "", "ja"), error);
    ASSERT_TRUE(recorder) << error;
    recorder->expectWait(WaitKind::Reading);
    recorder->waitKey();
    recorder.reset();
    const std::string text = fileContents(dir.path() / "game.zrec");
    EXPECT_NE(text.find("\nkey char 20\n"), std::string::npos) << text;

    std::optional<Recording> recording = parseRecording(text, "0.59O", error);
    ASSERT_TRUE(recording) << error;
    ScriptedFrontEnd viewer;
    ReplayFrontEnd replay(viewer, *recording, 1000);
    replay.expectWait(WaitKind::Reading);
    EXPECT_EQ(replay.waitKey().text, " ");
    EXPECT_EQ(replay.outcome(), ReplayFrontEnd::Outcome::Playing) << replay.message();
}

// The run's keys are held from the start; a game's file holds them all, and
// each key after as it is taken, until the game is over.
TEST(WrappingFrontEnds, TheRunRecorderKeepsEveryKeyOfTheRunWhileAGameIsKept) {
    TempDirectory dir;
    const std::filesystem::path file = dir.path() / "unfinished.zrec";
    ScriptedFrontEnd shown;
    shown.key(Key::character("x")).key(Key::character("1")).key(Key::end(143));
    const std::string header = recordingHeader("0.59O", 7, "", "ja");
    RunRecorder recorder(shown, header);
    recorder.expectWait(WaitKind::Key);
    recorder.waitKey();
    EXPECT_FALSE(recorder.keeping());
    EXPECT_FALSE(fileExists(file));
    std::string error;
    ASSERT_TRUE(recorder.keepIn(file, error)) << error;
    EXPECT_EQ(fileContents(file), header + "key char 78\n");
    shown.typeAhead(Key::of(Key::Kind::Interrupt));
    EXPECT_TRUE(recorder.discardPendingKeys(10));
    recorder.expectWait(WaitKind::Number);
    recorder.waitKey();
    EXPECT_EQ(recorder.waitKey().kind, Key::Kind::End);
    EXPECT_EQ(fileContents(file), header + "key char 78\npoll interrupt\nnumber char 31\n")
        << "an end asked for is no key the game took";
    EXPECT_EQ(recorder.keys().size(), 3u);
    recorder.stopKeeping();
    EXPECT_FALSE(fileExists(file));
    EXPECT_TRUE(recorder.failure().empty());
    EXPECT_FALSE(recorder.keepIn(dir.path() / "no folder" / "x.zrec", error));
    EXPECT_EQ(recorder.failure(), error);
}

Recording keysOf(const std::string& lines) {
    std::string error;
    auto recording = parseRecording(recordingHeader("0.59O", 7, "", "ja") + lines, "0.59O", error);
    EXPECT_TRUE(recording) << error;
    return recording ? *recording : Recording{};
}

// The recorded keys are given at once and nothing is shown; at the wait
// where they end, the screen of that moment is shown and the person plays.
TEST(WrappingFrontEnds, TheCatchUpShowsNothingUntilItHandsTheGameOver) {
    ScriptedFrontEnd shown;
    shown.key(Key::character("p"));
    CatchUpFrontEnd catchUp(shown, keysOf("key char 78\npoll interrupt\nline char 31\n").keys);
    int handOvers = 0;
    catchUp.onHandOver([&] {
        ++handOvers;
        EXPECT_EQ(shown.presents, 0) << "told before anything is shown";
    });
    TextScreen screen;
    GraphicsPlane plane;
    catchUp.present(screen, plane);
    catchUp.expectWait(WaitKind::Key);
    EXPECT_EQ(catchUp.waitKey().text, "x");
    EXPECT_TRUE(catchUp.discardPendingKeys(10));
    catchUp.present(screen, plane);
    catchUp.expectWait(WaitKind::Line);
    EXPECT_EQ(catchUp.waitKey().text, "1");
    EXPECT_TRUE(catchUp.catchingUp());
    EXPECT_EQ(shown.presents, 0);
    catchUp.present(screen, plane);
    catchUp.expectWait(WaitKind::Number);
    EXPECT_EQ(catchUp.waitKey().text, "p");
    EXPECT_FALSE(catchUp.catchingUp());
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(shown.presents, 1);
    EXPECT_EQ(shown.wait, WaitKind::Number) << "the front end shown is told of the wait";
}

TEST(WrappingFrontEnds, TheCatchUpStopsAtAKeyThatDoesNotFitTheWait) {
    ScriptedFrontEnd shown;
    CatchUpFrontEnd catchUp(shown, keysOf("key char 78\nnumber enter\n").keys);
    catchUp.expectWait(WaitKind::Key);
    catchUp.waitKey();
    catchUp.expectWait(WaitKind::Line);
    EXPECT_THROW(catchUp.waitKey(), KeysEnded);
    EXPECT_EQ(catchUp.misfitLine(), 7);
    EXPECT_EQ(catchUp.misfit(), "the game waits for a line there, the recording has a number");
    EXPECT_EQ(shown.presents, 0);
}

} // namespace
} // namespace zelkora::testing
