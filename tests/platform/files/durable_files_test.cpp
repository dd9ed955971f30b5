// Files a crash must leave readable: one written whole is the old or the new
// one, never a part; one of lines keeps each line added, and a line cut
// short at its end does not swallow the next.
#include "platform/files/durable_files.h"
#include "platform/files/program_output.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DurableFiles, AFileWrittenWholeIsTheOldOneWhenTheWritingFails) {
    TempDirectory dir;
    const fs::path file = dir.path() / "chart.png";
    std::ofstream(file, std::ios::binary) << "old";
    std::string error;
    bool failed = !writeFileWhole(
        file,
        [](const fs::path& beside, std::string& why) {
            std::ofstream(beside, std::ios::binary) << "half of the n";
            why = "the picture could not be made";
            return false;
        },
        error);
    EXPECT_TRUE(failed);
    EXPECT_EQ(error, "the picture could not be made");
    EXPECT_EQ(textOf(file), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"chart.png"}) << "nothing left beside";

    ASSERT_TRUE(writeFileWhole(file, "new", error)) << error;
    EXPECT_EQ(textOf(file), "new");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"chart.png"});
    EXPECT_FALSE(writeFileWhole(dir.path() / "no folder" / "x", "new", error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
}

TEST(DurableFiles, AFileOfLinesIsBegunOnceAndAHalfLineEndedBeforeTheNext) {
    TempDirectory dir;
    const fs::path file = dir.path() / "records.txt";
    std::string error;
    {
        auto lines = LineFile::extend(file, "first line\n", error);
        ASSERT_TRUE(lines) << error;
        ASSERT_TRUE(lines->add("a\n", error)) << error;
    }
    {
        auto lines = LineFile::extend(file, "first line\n", error);
        ASSERT_TRUE(lines) << error;
        ASSERT_TRUE(lines->add("b\nhalf a li", error)) << error;
    }
    {
        auto lines = LineFile::extend(file, "first line\n", error);
        ASSERT_TRUE(lines) << error;
        ASSERT_TRUE(lines->add("c\n", error)) << error;
    }
    EXPECT_EQ(textOf(file), "first line\na\nb\nhalf a li\nc\n");
    fs::create_directory(dir.path() / "folder");
    EXPECT_FALSE(LineFile::extend(dir.path() / "folder", "first line\n", error));
}

TEST(DurableFiles, AFileReplacedWholeGrowsByItsLines) {
    TempDirectory dir;
    const fs::path file = dir.path() / "game.zrec";
    std::ofstream(file, std::ios::binary) << "an older recording, longer than the new one\n";
    std::string error;
    auto lines = LineFile::replace(file, "header\n", error);
    ASSERT_TRUE(lines) << error;
    EXPECT_EQ(textOf(file), "header\n");
    ASSERT_TRUE(lines->add("key 1\n", error));
    EXPECT_EQ(textOf(file), "header\nkey 1\n") << "on the disk before add returns";
    lines.reset();
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"game.zrec"});
    EXPECT_TRUE(removeFile(file, error));
    EXPECT_TRUE(removeFile(file, error)) << "a file that is gone is no failure";
    EXPECT_FALSE(fileExists(file));
}

} // namespace
} // namespace zelkora::testing
