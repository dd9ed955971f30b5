// A write that fails half-way leaves a file of lines as it was before it.
#include "platform/files/files.h"
#include "support/file_contents.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace zelkora::testing {
namespace {

namespace fs = std::filesystem;

// Files may grow to `bytes` only while it lives; going past the limit fails
// the write (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(FileWrites, AWriteCutShortByTheFileSizeLimitIsTakenBackWhole) {
    TempDirectory dir;
    std::ofstream(dir.path() / "ZELKORA.LOG", std::ios::binary) << "turn 1\r\n";
    std::vector<int> errors;
    FileSystem files(dir.path());
    files.setErrorHandler([&](int n) { errors.push_back(n); });

    int log = files.openForAppending("ZELKORA.LOG");
    ASSERT_NE(log, 0);
    {
        FileSizeLimit limit(12); // room for half of the next line only
        files.write(log, "turn 2 is too long\r\n");
        EXPECT_EQ(fileContents(dir.path() / "ZELKORA.LOG"), "turn 1\r\n");
        files.write(log, "t3\r\n"); // fits: the failed line left no bytes behind
    }
    files.write(log, "turn 4\r\n");
    files.close(log);
    EXPECT_EQ(errors, std::vector<int>{fileError::diskFull});
    EXPECT_EQ(fileContents(dir.path() / "ZELKORA.LOG"), "turn 1\r\nt3\r\nturn 4\r\n");
}

TEST(FileWrites, AFileThatCannotBeCutBackStillReportsTheFailedWrite) {
    TempDirectory dir;
    // Every write to /dev/full fails for want of space, and a device cannot
    // be cut back.
    fs::create_symlink("/dev/full", dir.path() / "FULL.LOG");
    std::vector<int> errors;
    FileSystem files(dir.path());
    files.setErrorHandler([&](int n) { errors.push_back(n); });

    int log = files.openForAppending("FULL.LOG");
    ASSERT_NE(log, 0);
    files.write(log, "line\r\n");
    files.write(log, "line\r\n");
    EXPECT_EQ(errors, (std::vector<int>{fileError::diskFull, fileError::diskFull}));
}

} // namespace
} // namespace zelkora::testing
