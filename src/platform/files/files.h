// Files in the game's working directory, opened by number as a BASIC program
// opens them. Every failure goes by number to the one error handler that the
// game installs; the handler returns to let the program go on after the
// failed step (the operation then has no effect) or ends the program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelkora {

// Error numbers, as the error handler sees them.
namespace fileError {
constexpr int badFileNumber = 52;
constexpr int fileNotFound = 53;
constexpr int fileAlreadyOpen = 55;
constexpr int deviceIoError = 57;
constexpr int fileAlreadyExists = 58;
constexpr int diskFull = 61;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int permissionDenied = 70;
constexpr int pathAccessError = 75;
// A standard description of each number, for the report of a fatal error.
const char* describe(int number);
} // namespace fileError

class FileSystem {
  public:
    using ErrorHandler = std::function<void(int number)>;

    // Names are plain file names inside `directory`; a name with a path
    // separator or a NUL byte is a bad file name, so no name can reach
    // outside the game's directory.
    explicit FileSystem(std::filesystem::path directory = ".");
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    // From now on files written, moved and removed are kept in memory and
    // the disk is left as it is (files are still read from the disk): for
    // runs that must leave nothing behind.
    void keepWrittenFilesInMemory() { inMemory_ = true; }
    // Ends keeping them: files are written on the disk again. A file open in
    // memory goes on at the end of the disk's file of its name, under the
    // same number; what memory held is dropped.
    void continueOnDisk();
    // The files kept in memory, by name.
    const std::map<std::string, std::string>& filesInMemory() const { return memory_; }
    const std::filesystem::path& directory() const { return directory_; }
    // The name of the file whose operation failed last, for the report of a
    // fatal error.
    const std::string& failedName() const { return failedName_; }

    // Returns the new file number, or 0 when the open failed and the handler
    // let the program go on. Only a regular file of at most 1 MiB is opened
    // for reading; anything else is a path access error.
    int openForReading(const std::string& name);
    int openForAppending(const std::string& name);
    // One line without its line end (CR LF, LF or CR alone); false at the end
    // of the file, which a DOS end-of-file byte (0x1A) also marks.
    bool readLine(int number, std::string& line);
    bool atEnd(int number);
    // Appends the bytes whole or not at all: a write that fails half-way
    // (a full disk, the file size limit) is cut back before it is reported,
    // so a file of lines never ends in half a line.
    void write(int number, const std::string& bytes);
    // Closes the file; one written to is pushed to the disk itself first, so
    // a power cut keeps what was written.
    void close(int number);
    // Closes every file, those written to pushed to the disk first; reports
    // the first failure after all are closed. Without `report` (the program
    // already stops for another failure) nothing more is told.
    void closeAll(bool report = true);
    // Delete and rename move regular files only: anything else of the name
    // (a directory, a link, a device) is a path access error and stays.
    void remove(const std::string& name);
    void rename(const std::string& from, const std::string& to);
    bool exists(const std::string& name) const;
    // The name on the disk of an existing file that matches `name` (CP932,
    // as the game holds it) ignoring the case of ASCII letters; names are
    // compared in UTF-8, the encoding of today's disks. The exact name when
    // it exists, else the first match in name order.
    std::optional<std::string> findIgnoringCase(const std::string& name) const;

  private:
    struct OpenFile {
        std::FILE* stream = nullptr;
        std::string name;
        bool forWriting = false;
        bool inMemory = false;
        // The size of a file open for appending, known from its opening on:
        // what a failed write is cut back to (none when it could not be
        // told).
        std::optional<long long> size;
    };
    int openInMemory(const std::string& name);
    void removeInMemory(const std::string& name);
    void renameInMemory(const std::string& from, const std::string& to);
    int open(const std::string& name, bool forWriting);
    OpenFile* file(int number);
    bool validName(const std::string& name);
    void fail(int number, const std::string& name = {});
    // 0 for a regular file, else the error number its delete or rename gets.
    int movableFile(const std::string& name) const;
    // Closes without reporting: the error number of the first failure, or 0.
    int closeQuietly(OpenFile& file);
    std::filesystem::path pathOf(const std::string& name) const { return directory_ / name; }

    std::filesystem::path directory_;
    std::map<int, OpenFile> open_;
    ErrorHandler onError_;
    std::string failedName_;
    bool inMemory_ = false;
    std::map<std::string, std::string> memory_;
};

// Maps an errno value to the game's error number.
int fileErrorFromErrno(int err);

} // namespace zelkora
