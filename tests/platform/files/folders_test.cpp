#include "platform/files/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

namespace fs = std::filesystem;

class EnteringTheFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zelkora-folder-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        startedIn = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(startedIn);
        fs::remove_all(root);
    }
    fs::path root, startedIn;
};

TEST_F(EnteringTheFolder, MissingFoldersAreMadePrivateAndEntered) {
    const fs::path folder = root / "a" / "b" / "zelkora";
    std::string error;
    ASSERT_TRUE(enterFolder(folder.string(), error)) << error;
    EXPECT_EQ(fs::current_path(), folder);
    for (const fs::path& made : {root / "a", root / "a" / "b", folder}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(EnteringTheFolder, AnExistingFolderKeepsWhatItHolds) {
    const fs::path folder = root / "zelkora";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::ofstream(folder / "ZELKORA.LOG") << "kept";
    std::string error;
    ASSERT_TRUE(enterFolder(folder.string(), error)) << error;
    std::ifstream log("ZELKORA.LOG");
    std::string text;
    log >> text;
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE((fs::status(folder).permissions() & fs::perms::group_read) != fs::perms::none);
}

TEST_F(EnteringTheFolder, AFileInTheWayIsReportedAndNothingIsEntered) {
    std::ofstream(root / "zelkora") << "a file";
    std::ofstream(root / "data") << "a file";
    for (const fs::path& folder : {root / "zelkora", root / "data" / "zelkora"}) {
        std::string error;
        EXPECT_FALSE(enterFolder(folder.string(), error)) << folder;
        EXPECT_NE(error.find(root.string()), std::string::npos) << error;
        EXPECT_EQ(fs::current_path(), startedIn);
    }
}

} // namespace
} // namespace zelkora
