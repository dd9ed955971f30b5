// The game log on a disk that runs full or cannot be written, and names in
// the way of its backups: every failure is told with its number and ends the
// program with a failing status, and the log holds whole lines only.
#include "platform/files/files.h"
#include "platform/text/text_encoding.h"
#include "scripted_games.h"
#include "session/errors.h"
#include "session/game_log.h"
#include "support/game_harness.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

const std::string logName = "ZELKORA.LOG";
const std::string previousName = "ZELKORA.LBK";
const std::string beforeThatName = "ZELKORA.LB2";
constexpr std::size_t onePage = 4096;

// Every line of the bytes is whole CP932 text ending in CR LF.
void expectWholeLines(const std::string& bytes) {
    if (bytes.empty()) return;
    EXPECT_TRUE(bytes.ends_with("\r\n")) << utf8(bytes);
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "line end at byte " << at;
    EXPECT_TRUE(utf8ToCp932(utf8(bytes)) == bytes) << "half a double-byte character";
}

// The message of a numbered error, where the cursor stood (in a window too):
// the number and then the label, each in a print zone of its own.
void expectNumberedMessage(const GameHarness& h, int number, const std::string& label) {
    for (int r = 1; r <= TextScreen::rows; ++r)
        if (int at = h.findInRow(r, "エラーです。ごめんなさい NO."); at != 0) {
            const int numberAt = h.findInRow(r, " " + std::to_string(number) + " ");
            EXPECT_GT(numberAt, at) << h.row(r);
            EXPECT_EQ((numberAt - 1) % TextScreen::printZone, 0) << h.row(r);
            EXPECT_EQ(h.findInRow(r, label), numberAt + TextScreen::printZone) << h.row(r);
            return;
        }
    ADD_FAILURE() << "no error message on the screen:\n" << h.screenText();
}

// The race of three computer players: a key answers every wait, and its log
// is longer than one page of the disk.
void chooseTrainingOfComputers(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    keys.type("1").type("3").type("1").type("2").enter();
}

TEST(FullDisk, IsFoundWhenTheLogIsBegunNotAtTheEnd) {
    GameHarness h;
    MountedDisk disk(h.directory.path(), onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    disk.fill();
    // Ctrl+C "y" at the first card prompt would end the game as a success.
    chooseTraining(h.keys);
    playAlone(h.keys);
    h.keys.enter().interrupt().type("y");

    ASSERT_TRUE(h.runProgram());
    EXPECT_NE(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, fileError::diskFull);
    EXPECT_EQ(h.end.fileName, logName);
    expectNumberedMessage(h, fileError::diskFull, "AFTERLOGOPEN");
    EXPECT_EQ(h.screenText().find("どのカードを切りますか？"), std::string::npos)
        << "the race never began";
    EXPECT_EQ(h.fileBytes(logName), "");
}

TEST(FullDisk, InTheMiddleOfATurnLeavesTheLogInWholeLines) {
    GameHarness whole;
    chooseTrainingOfComputers(whole.keys);
    whole.keys.press(1000);
    ASSERT_FALSE(whole.runProgram());
    const std::string reference = whole.fileBytes(logName);
    ASSERT_GT(reference.size(), onePage);

    GameHarness h;
    MountedDisk disk(h.directory.path(), onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    chooseTrainingOfComputers(h.keys);
    h.keys.press(1000);
    ASSERT_TRUE(h.runProgram());

    EXPECT_NE(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, fileError::diskFull);
    EXPECT_EQ(h.end.fileName, logName);
    expectNumberedMessage(h, fileError::diskFull, "MAINLOOP0");
    // The log is the game's log up to the last line that fitted whole.
    const std::string kept = h.fileBytes(logName);
    expectWholeLines(kept);
    ASSERT_TRUE(reference.starts_with(kept));
    std::size_t next = reference.find("\r\n", kept.size()) + 2;
    EXPECT_GT(next, onePage) << "the next line would have fitted";
    EXPECT_FALSE(reference.substr(kept.size()).starts_with(" \r\n"))
        << "the disk ran full between two turns, not in one";
}

struct ReadOnlyCase {
    const char* name;
    const char* oldLog; // a file on the disk before it is made read-only
    const char* label;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyDisk : public ::testing::TestWithParam<ReadOnlyCase> {};

// Deleting a backup that is not there is skipped however the system words
// its refusal; the first step that really fails is the one told.
TEST_P(ReadOnlyDisk, TheFirstStepThatFailsIsTold) {
    const ReadOnlyCase& c = GetParam();
    GameHarness h;
    MountedDisk disk(h.directory.path(), onePage);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    if (*c.oldLog) h.writeFile(c.oldLog, "old\r\n");
    if (!disk.makeReadOnly()) GTEST_SKIP() << disk.reason();
    playTrainingAlone(h.keys);

    ASSERT_TRUE(h.runProgram());
    EXPECT_NE(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, fileError::permissionDenied);
    expectNumberedMessage(h, fileError::permissionDenied, c.label);
    if (*c.oldLog) {
        EXPECT_EQ(h.fileBytes(c.oldLog), "old\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, ReadOnlyDisk,
    ::testing::Values(ReadOnlyCase{"withoutOldLogs", "", "LOGOPEN"},
                      ReadOnlyCase{"withTheLogBeforeThat", "ZELKORA.LB2", "OLDLOGBACKUP"},
                      ReadOnlyCase{"withTheLastLog", "ZELKORA.LOG", "OLDLOGBACKUP"}),
    [](const auto& p) { return std::string(p.param.name); });

struct InTheWayCase {
    const char* name;
    std::string file;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const InTheWayCase& c, std::ostream* os) {
    *os << c.name;
}

class NotAFileInTheWay : public ::testing::TestWithParam<InTheWayCase> {};

// The rotation moves and deletes regular files only. Anything else under a
// log's name stays where it is, untouched, and the game does not begin.
TEST_P(NotAFileInTheWay, StopsTheRotationAndIsNamed) {
    const InTheWayCase& c = GetParam();
    GameHarness h;
    const fs::path path = h.directory.path() / c.file;
    c.make(path);
    const fs::file_status before = fs::symlink_status(path);
    playTrainingAlone(h.keys);

    ASSERT_TRUE(h.runProgram());
    EXPECT_NE(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, fileError::pathAccessError);
    EXPECT_EQ(h.end.fileName, c.file);
    expectNumberedMessage(h, fileError::pathAccessError, "OLDLOGBACKUP");
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    if (before.type() == fs::file_type::directory) {
        EXPECT_TRUE(fs::exists(path / "KEEP.TXT")) << "the directory keeps what it holds";
    }
    if (c.file != logName) {
        EXPECT_FALSE(fs::exists(h.directory.path() / logName)) << "no log of a new game";
    }
}

void directoryWithAFile(const fs::path& path) {
    fs::create_directory(path);
    std::ofstream(path / "KEEP.TXT") << "kept";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileInTheWay,
    ::testing::Values(
        InTheWayCase{"directoryAsTheLog", logName, directoryWithAFile},
        InTheWayCase{"directoryAsThePreviousLog", previousName, directoryWithAFile},
        InTheWayCase{"directoryAsTheLogBeforeThat", beforeThatName, directoryWithAFile},
        InTheWayCase{"fifoAsTheLog", logName, [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        InTheWayCase{"linkAsThePreviousLog", previousName,
                     [](const fs::path& p) { fs::create_symlink("/dev/null", p); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FileErrors, TheEndNamesTheFileItIsAbout) {
    GameHarness h;
    fs::create_directory(h.directory.path() / "D.CHD");
    h.machine.commandLine = "-1D.CHD";
    h.keys.press();

    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.errorNumber, fileError::pathAccessError);
    EXPECT_EQ(h.end.fileName, "D.CHD");
    expectNumberedMessage(h, fileError::pathAccessError, "CHRDATAFILE");
}

} // namespace
} // namespace zelkora::testing
