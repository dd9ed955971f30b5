// A file layer that keeps what is written in memory leaves the disk as it
// was and still reads the files that are there.
#include "platform/files/files.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

TEST(FilesInMemory, WritingMovingAndRemovingLeaveTheDiskAlone) {
    TempDirectory dir;
    std::ofstream(dir.path() / "A.CHD") << "NAME=A\n";
    std::ofstream(dir.path() / "ZELKORA.LOG") << "old log";
    std::vector<int> errors;
    FileSystem files(dir.path());
    files.setErrorHandler([&](int n) { errors.push_back(n); });
    files.keepWrittenFilesInMemory();

    // The backup of the old log, as the game makes it at the start.
    files.remove("ZELKORA.LB2");
    files.rename("ZELKORA.LBK", "ZELKORA.LB2");
    files.rename("ZELKORA.LOG", "ZELKORA.LBK");
    EXPECT_EQ(errors, (std::vector<int>{fileError::fileNotFound, fileError::fileNotFound,
                                        fileError::fileNotFound}))
        << "only files in memory are moved";
    errors.clear();

    int log = files.openForAppending("ZELKORA.LOG");
    ASSERT_NE(log, 0);
    files.write(log, "turn 1\r\n");
    files.close(log);
    log = files.openForAppending("ZELKORA.LOG");
    files.write(log, "turn 2\r\n");
    EXPECT_EQ(files.openForAppending("ZELKORA.LOG"), 0);
    EXPECT_EQ(errors, std::vector<int>{fileError::fileAlreadyOpen});
    files.closeAll();
    EXPECT_EQ(files.filesInMemory().at("ZELKORA.LOG"), "turn 1\r\nturn 2\r\n");

    files.rename("ZELKORA.LOG", "ZELKORA.LBK");
    EXPECT_TRUE(files.exists("ZELKORA.LBK"));
    EXPECT_EQ(files.filesInMemory().count("ZELKORA.LOG"), 0u);
    files.remove("ZELKORA.LBK");
    EXPECT_TRUE(files.filesInMemory().empty());

    int chd = files.openForReading("A.CHD");
    std::string line;
    ASSERT_TRUE(files.readLine(chd, line));
    EXPECT_EQ(line, "NAME=A");
    files.close(chd);

    std::vector<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        onDisk.push_back(entry.path().filename().string());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, (std::vector<std::string>{"A.CHD", "ZELKORA.LOG"}));
    std::ifstream old(dir.path() / "ZELKORA.LOG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old log");
}

// Back on the disk, a file open in memory goes on at the end of the disk's
// file of its name, under its number; what memory held is dropped.
TEST(FilesInMemory, BackOnTheDiskAnOpenFileGoesOnAtTheEndOfTheDisksFile) {
    TempDirectory dir;
    std::ofstream(dir.path() / "ZELKORA.LOG", std::ios::binary) << "on the disk\r\n";
    std::vector<int> errors;
    FileSystem files(dir.path());
    files.setErrorHandler([&](int n) { errors.push_back(n); });
    files.keepWrittenFilesInMemory();
    files.rename("ZELKORA.LOG", "ZELKORA.LBK");
    files.remove("ZELKORA.LOG");
    const int log = files.openForAppending("ZELKORA.LOG");
    files.write(log, "kept in memory\r\n");
    const int other = files.openForAppending("OTHER.TXT");
    files.close(other);

    files.continueOnDisk();
    EXPECT_TRUE(files.filesInMemory().empty());
    files.write(log, "written again\r\n");
    files.close(log);
    EXPECT_EQ(errors, (std::vector<int>{fileError::fileNotFound, fileError::fileNotFound}))
        << "only the moves in memory failed";
    std::ifstream in(dir.path() / "ZELKORA.LOG", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, "on the disk\r\nwritten again\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "ZELKORA.LBK"));
    EXPECT_FALSE(fs::exists(dir.path() / "OTHER.TXT")) << "a file closed in memory went with it";
}

} // namespace
} // namespace zelkora::testing
