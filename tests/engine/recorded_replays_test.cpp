// The recordings of tests/replays are whole games, typed in a terminal; each
// must still give the log it gave then, apart from its date. A change in how
// the rules play shows here at once, with the game it changed.
#include "support/file_contents.h"
#include "support/replay_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> recordings() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(ZELKORA_SOURCE_DIR) / "tests/replays"))
        if (entry.path().extension() == ".zrec") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(RecordedReplays, EachRecordingStillGivesItsLog) {
    const std::vector<fs::path> files = recordings();
    ASSERT_FALSE(files.empty());
    for (const fs::path& recording : files) {
        SCOPED_TRACE(recording.filename().string());
        fs::path expected = fs::path(recording).replace_extension(".LOG");
        ASSERT_TRUE(fs::exists(expected)) << "each recording keeps its log beside it";
        ReplayedGame replay = replayGame(fileContents(recording));
        ASSERT_TRUE(replay.parseError.empty()) << replay.parseError;
        EXPECT_EQ(replay.outcome, ReplayFrontEnd::Outcome::Playing)
            << "the game ended by itself: " << replay.message;
        EXPECT_EQ(replay.end.exitStatus, 0);
        const std::string log = fileContents(expected);
        EXPECT_NE(withoutDateLines(log), log) << "the recorded log has its date";
        EXPECT_EQ(withoutDateLines(replay.log), withoutDateLines(log));
    }
}

} // namespace
} // namespace zelkora::testing
