// The recorder and the replay wrap the front end the game is shown on. What
// they leave alone passes through to it, and keys typed ahead are dropped
// through their own pollKey: a Ctrl+C among them is recorded, and comes back
// at the same place in the replay.
#include "platform/files/program_output.h"
#include "platform/recording/key_recorder.h"
#include "platform/recording/replay_front_end.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(readWholeFile(file, text, error)) << error;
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

} // namespace
} // namespace zelkora::testing
