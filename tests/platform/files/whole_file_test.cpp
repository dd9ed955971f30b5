// A file the program writes is whole or absent: it takes its name only once
// it is written whole, and a full disk leaves the name as it was. A file is
// read only when it is a regular one of bounded size, and never waited for.
#include "platform/files/program_output.h"
#include "platform/files/whole_file.h"
#include "support/file_contents.h"
#include "support/game_harness.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

constexpr std::size_t onePage = 4096;

TEST(WholeFile, TakesItsNameOnlyOnceWrittenWhole) {
    TempDirectory dir;
    const fs::path file = dir.path() / "races.csv";
    writeBytes(file, "old rows\n");
    ::chmod(file.c_str(), 0640);
    std::string error;
    auto out = WholeFile::begin(file, error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->write("race 1\n"));
    EXPECT_EQ(fileContents(file), "old rows\n") << "the name keeps its file while it is written";
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
    ASSERT_TRUE(out->write("race 2\n"));
    ASSERT_TRUE(out->finish(error)) << error;
    EXPECT_EQ(fileContents(file), "race 1\nrace 2\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"races.csv"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the file replaced keeps who may read it";

    // One given up before its end leaves the name as it was.
    out = WholeFile::begin(file, error);
    ASSERT_TRUE(out) << error;
    out->write("race 3\n");
    out.reset();
    EXPECT_EQ(fileContents(file), "race 1\nrace 2\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"races.csv"});
}

TEST(WholeFile, AFullDiskLeavesEveryNameAsItWasAndNamesTheFile) {
    TempDirectory dir;
    MountedDisk disk(dir.path(), 4 * onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    writeBytes(dir.path() / "races.csv", "old rows\n");
    disk.fill();

    std::string error;
    auto csv = WholeFile::begin(dir.path() / "races.csv", error);
    ASSERT_TRUE(csv) << error;
    EXPECT_FALSE(csv->write(std::string(2 * onePage, 'r')));
    EXPECT_FALSE(csv->write("a row that would fit\n")) << "nothing after the first failure";
    EXPECT_NE(csv->failure().find("races.csv: No space left on device"), std::string::npos)
        << csv->failure();
    EXPECT_FALSE(csv->finish(error));
    EXPECT_NE(error.find("races.csv"), std::string::npos) << error;
    EXPECT_EQ(fileContents(dir.path() / "races.csv"), "old rows\n");

    // A file written whole in one go leaves no empty file under its name.
    const fs::path log = dir.path() / "race-0005.LOG";
    EXPECT_FALSE(writeWholeFile(log, std::string(2 * onePage, 'l'), error));
    EXPECT_NE(error.find("race-0005.LOG: No space left on device"), std::string::npos) << error;
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FILLER", "races.csv"}));
}

// Screenshots of one second: a name taken meanwhile is never replaced, and
// the picture waits for the next name.
TEST(WholeFile, ANameTakenMeanwhileIsLeftToItsFile) {
    TempDirectory dir;
    std::string error;
    auto out = WholeFile::begin(dir.path() / "shot.png", error);
    ASSERT_TRUE(out) << error;
    out->write("second picture");
    writeBytes(dir.path() / "shot.png", "first picture");
    EXPECT_EQ(out->finishUnderFreeName(dir.path() / "shot.png", error), WholeFile::Naming::taken);
    EXPECT_EQ(out->finishUnderFreeName(dir.path() / "shot-2.png", error), WholeFile::Naming::named)
        << error;
    EXPECT_EQ(out->path(), dir.path() / "shot-2.png");
    EXPECT_EQ(fileContents(dir.path() / "shot.png"), "first picture");
    EXPECT_EQ(fileContents(dir.path() / "shot-2.png"), "second picture");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"shot-2.png", "shot.png"}));
}

// The file's name is a link: the file it leads to is replaced and the link
// stays. A device or a pipe has no whole to keep and is written into: above
// all /dev/null stays the device it is.
TEST(WholeFile, ALinkLeadsToItsFileAndADeviceIsWrittenInto) {
    TempDirectory dir;
    writeBytes(dir.path() / "target.csv", "old\n");
    fs::create_symlink("target.csv", dir.path() / "link.csv");
    std::string error;
    ASSERT_TRUE(writeWholeFile(dir.path() / "link.csv", "new\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.csv"));
    EXPECT_EQ(fileContents(dir.path() / "target.csv"), "new\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.csv", "target.csv"}));

    ASSERT_TRUE(writeWholeFile("/dev/null", "rows\n", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A file open already, named as /dev/fd/N (as /dev/stdout names the
    // file a shell sent the output to), is that file and is written into.
    const fs::path shared = dir.path() / "shared.txt";
    int fd = ::open(shared.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    struct stat before {};
    ::fstat(fd, &before);
    ASSERT_TRUE(writeWholeFile("/dev/fd/" + std::to_string(fd), "rows\n", error)) << error;
    struct stat after {};
    ::stat(shared.c_str(), &after);
    ::close(fd);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file open stays the one of the name";
    EXPECT_EQ(fileContents(shared), "rows\n");
}

// What a recording does: the name is taken once the header is in, and each
// later line lands under it whole; one that does not fit is cut back.
TEST(WholeFile, NamedEarlyItGrowsInWholePieces) {
    TempDirectory dir;
    MountedDisk disk(dir.path(), 2 * onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    std::string error;
    auto out = WholeFile::begin(dir.path() / "game.zrec", error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->write("header\n"));
    ASSERT_TRUE(out->nameNow(error)) << error;
    EXPECT_EQ(fileContents(dir.path() / "game.zrec"), "header\n");
    disk.fill();
    std::size_t written = 7;
    while (out->write("a line of a key\n"))
        written += 16;
    EXPECT_GT(written, onePage / 2) << "the page of the file held lines before it ran full";
    const std::string kept = fileContents(dir.path() / "game.zrec");
    EXPECT_EQ(kept.size(), written);
    EXPECT_TRUE(kept.ends_with("a line of a key\n"));
    out.reset();
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"FILLER", "game.zrec"}));
}

// What the file of an unfinished game does: it replaces an older, longer
// one at once, and each key pushed is on the disk under the name; a file
// that is gone is removed without a failure.
TEST(WholeFile, NamedEarlyItReplacesAnOlderFileAndIsPushedPieceByPiece) {
    TempDirectory dir;
    const fs::path file = dir.path() / "game.zrec";
    writeBytes(file, "an older recording, longer than the new one\n");
    std::string error;
    auto out = WholeFile::begin(file, error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->write("header\n") && out->push() && out->nameNow(error)) << error;
    EXPECT_EQ(fileContents(file), "header\n");
    ASSERT_TRUE(out->write("key 1\n") && out->push()) << out->failure();
    EXPECT_EQ(fileContents(file), "header\nkey 1\n");
    out.reset();
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"game.zrec"});
    EXPECT_TRUE(removeFile(file, error)) << error;
    EXPECT_TRUE(removeFile(file, error)) << "a file that is gone is no failure";
    EXPECT_FALSE(fileExists(file));
    auto stream = WholeFile::begin("/dev/null", error);
    ASSERT_TRUE(stream) << error;
    EXPECT_TRUE(stream->write("x") && stream->push()) << "a stream has nothing to push";
}

// Where a recording is read from: a regular file, bounded, opened without
// waiting, or a message that says why not at once.
TEST(ReadWholeFile, OnlyARegularFileOfBoundedSizeAndNeverWaits) {
    TempDirectory dir;
    writeBytes(dir.path() / "small", "12345678");
    writeBytes(dir.path() / "large", std::string(9, 'x'));
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* refusal; // empty when the file is read
    };
    for (const Case& c : std::vector<Case>{
             {dir.path() / "small", ""},
             {dir.path() / "large", "larger than 8 bytes"},
             {"/dev/zero", "not a regular file"},
             {dir.path() / "fifo", "not a regular file"},
             {dir.path(), "not a regular file"},
             {dir.path() / "missing", "No such file or directory"},
         }) {
        std::string bytes = "before", error;
        const bool read = readWholeFile(c.file, bytes, error, 8);
        EXPECT_EQ(read, *c.refusal == '\0') << c.file << ": " << error;
        if (read) {
            EXPECT_EQ(bytes, "12345678");
        } else {
            EXPECT_EQ(error, "cannot read " + c.file.string() + ": " + c.refusal);
        }
    }
}

} // namespace
} // namespace zelkora::testing
