// A file of lines keeps each line added, and a line cut short at its end
// does not swallow the next.
#include "platform/files/line_file.h"
#include "support/file_contents.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

TEST(LineFile, AFileOfLinesIsBegunOnceAndAHalfLineEndedBeforeTheNext) {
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
    EXPECT_EQ(fileContents(file), "first line\na\nb\nhalf a li\nc\n");
    fs::create_directory(dir.path() / "folder");
    EXPECT_FALSE(LineFile::extend(dir.path() / "folder", "first line\n", error));
}

} // namespace
} // namespace zelkora::testing
