#include "platform/files/files.h"

#include "platform/files/posix_file.h"
#include "platform/text/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

const char* fileError::describe(int number) {
    switch (number) {
    case badFileNumber:
        return "Bad file number";
    case fileNotFound:
        return "File not found";
    case fileAlreadyOpen:
        return "File already open";
    case deviceIoError:
        return "Device I/O error";
    case fileAlreadyExists:
        return "File already exists";
    case diskFull:
        return "Disk full";
    case badFileName:
        return "Bad file name";
    case tooManyFiles:
        return "Too many files";
    case permissionDenied:
        return "Permission denied";
    case pathAccessError:
        return "Path/File access error";
    default:
        return "Unprintable error";
    }
}

int fileErrorFromErrno(int err) {
    switch (err) {
    case ENOENT:
        return fileError::fileNotFound;
    case EEXIST:
        return fileError::fileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return fileError::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return fileError::permissionDenied;
    case EISDIR:
    case ENOTDIR:
    case ENOTEMPTY:
    case EBUSY:
        return fileError::pathAccessError;
    case EMFILE:
    case ENFILE:
        return fileError::tooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
        return fileError::badFileName;
    default:
        return fileError::deviceIoError;
    }
}

namespace {

// A character file is a few kilobytes of text; anything far larger is no
// character file, and reading it whole could exhaust memory.
constexpr std::uintmax_t largestReadableFile = 1 << 20;
// MS-DOS editors end a text file with this byte; nothing after it is text.
constexpr int dosEndOfFile = 0x1A;

// Only a regular file of a character file's size is read.
std::FILE* openToRead(const std::filesystem::path& path, int& error) {
    OpenedForReading opened = openRegularFile(path, largestReadableFile);
    if (opened.refusal != OpenedForReading::Refusal::none) {
        error = opened.refusal == OpenedForReading::Refusal::failed ? fileErrorFromErrno(opened.err)
                                                                    : fileError::pathAccessError;
        return nullptr;
    }
    std::FILE* stream = ::fdopen(opened.fd, "rb");
    if (!stream) {
        error = fileErrorFromErrno(errno);
        ::close(opened.fd);
    }
    return stream;
}

std::optional<long long> sizeOf(std::FILE* stream) {
    struct stat status {};
    if (::fstat(::fileno(stream), &status) != 0) return std::nullopt;
    return static_cast<long long>(status.st_size);
}

} // namespace

FileSystem::FileSystem(std::filesystem::path directory) : directory_(std::move(directory)) {}

// The handler may be gone with the game by now: nothing is reported here.
FileSystem::~FileSystem() {
    for (auto& [number, f] : open_)
        closeQuietly(f);
}

void FileSystem::fail(int number, const std::string& name) {
    failedName_ = name;
    if (onError_) onError_(number);
}

bool FileSystem::validName(const std::string& name) {
    bool ok = !name.empty() && name != "." && name != ".." &&
              name.find_first_of(std::string("/\0", 2)) == std::string::npos;
    if (!ok) fail(fileError::badFileName, name);
    return ok;
}

int FileSystem::open(const std::string& name, bool forWriting) {
    if (!validName(name)) return 0;
    for (auto& [n, f] : open_)
        if (f.name == name) {
            fail(fileError::fileAlreadyOpen, name);
            return 0;
        }
    if (forWriting && inMemory_) return openInMemory(name);
    std::error_code ec;
    if (std::filesystem::is_directory(pathOf(name), ec)) {
        fail(fileError::pathAccessError, name);
        return 0;
    }
    int error = 0;
    std::FILE* stream =
        forWriting ? std::fopen(pathOf(name).c_str(), "ab") : openToRead(pathOf(name), error);
    if (!stream) {
        fail(forWriting ? fileErrorFromErrno(errno) : error, name);
        return 0;
    }
    int number = 1;
    while (open_.count(number))
        ++number;
    open_[number] =
        OpenFile{stream, name, forWriting, false, forWriting ? sizeOf(stream) : std::nullopt};
    return number;
}

int FileSystem::openInMemory(const std::string& name) {
    memory_[name];
    int number = 1;
    while (open_.count(number))
        ++number;
    open_[number] = OpenFile{nullptr, name, true, true, std::nullopt};
    return number;
}

void FileSystem::continueOnDisk() {
    inMemory_ = false;
    memory_.clear();
    std::vector<int> numbers;
    for (const auto& [number, f] : open_)
        if (f.inMemory) numbers.push_back(number);
    for (int number : numbers) {
        OpenFile& f = open_[number];
        f.inMemory = false;
        f.stream = std::fopen(pathOf(f.name).c_str(), "ab");
        if (!f.stream) {
            const int error = fileErrorFromErrno(errno);
            const std::string name = f.name;
            open_.erase(number);
            fail(error, name);
            continue;
        }
        f.size = sizeOf(f.stream);
    }
}

int FileSystem::openForReading(const std::string& name) {
    return open(name, false);
}
int FileSystem::openForAppending(const std::string& name) {
    return open(name, true);
}

FileSystem::OpenFile* FileSystem::file(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) {
        fail(fileError::badFileNumber);
        return nullptr;
    }
    return &it->second;
}

bool FileSystem::readLine(int number, std::string& line) {
    line.clear();
    OpenFile* f = file(number);
    if (!f || f->forWriting || atEnd(number)) return false;
    int c = std::fgetc(f->stream);
    for (; c != EOF && c != '\n' && c != '\r' && c != dosEndOfFile; c = std::fgetc(f->stream))
        line.push_back(static_cast<char>(c));
    // CR LF, LF and CR alone all end a line.
    if (c == '\r') {
        int next = std::fgetc(f->stream);
        if (next != '\n' && next != EOF) std::ungetc(next, f->stream);
    }
    if (c == dosEndOfFile) std::fseek(f->stream, 0, SEEK_END);
    if (std::ferror(f->stream)) fail(fileError::deviceIoError, f->name);
    return true;
}

bool FileSystem::atEnd(int number) {
    OpenFile* f = file(number);
    if (!f) return true;
    int c = std::fgetc(f->stream);
    if (c == EOF) {
        if (std::ferror(f->stream)) fail(fileError::deviceIoError);
        return true;
    }
    if (c == dosEndOfFile) {
        std::fseek(f->stream, 0, SEEK_END);
        return true;
    }
    std::ungetc(c, f->stream);
    return false;
}

// The stream of a file opened for appending is never written through its
// buffer: each write goes to the file at once, so a failure is known at the
// write that caused it and can be cut back to the bytes before it.
void FileSystem::write(int number, const std::string& bytes) {
    OpenFile* f = file(number);
    if (!f) return;
    if (!f->forWriting) {
        fail(fileError::badFileNumber, f->name);
        return;
    }
    if (f->inMemory) {
        memory_[f->name] += bytes;
        return;
    }
    if (int err = appendWhole(::fileno(f->stream), bytes, f->size))
        fail(fileErrorFromErrno(err), f->name);
}

int FileSystem::closeQuietly(OpenFile& f) {
    if (!f.stream) return 0;
    int failure = 0;
    if (f.forWriting && ::fsync(::fileno(f.stream)) != 0 && errno != EINVAL)
        failure = fileErrorFromErrno(errno);
    // A write that only failed when the buffer went out is still reported.
    if (std::fclose(f.stream) != 0 && failure == 0) failure = fileErrorFromErrno(errno);
    f.stream = nullptr;
    return failure;
}

void FileSystem::close(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) return;
    OpenFile f = it->second;
    open_.erase(it);
    if (int failure = closeQuietly(f)) fail(failure, f.name);
}

void FileSystem::closeAll(bool report) {
    int failure = 0;
    std::string failedName;
    while (!open_.empty()) {
        OpenFile f = open_.begin()->second;
        open_.erase(open_.begin());
        int n = closeQuietly(f);
        if (n != 0 && failure == 0) {
            failure = n;
            failedName = f.name;
        }
    }
    if (failure != 0 && report) fail(failure, failedName);
}

int FileSystem::movableFile(const std::string& name) const {
    struct stat st {};
    if (::lstat(pathOf(name).c_str(), &st) != 0)
        return errno == ENOENT ? fileError::fileNotFound : fileErrorFromErrno(errno);
    return S_ISREG(st.st_mode) ? 0 : fileError::pathAccessError;
}

// A missing file is told as missing even where the system would answer
// first that the directory is read-only.
void FileSystem::remove(const std::string& name) {
    if (!validName(name)) return;
    if (inMemory_) return removeInMemory(name);
    if (int refused = movableFile(name)) {
        fail(refused, name);
        return;
    }
    if (::unlink(pathOf(name).c_str()) != 0) fail(fileErrorFromErrno(errno), name);
}

void FileSystem::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to)) return;
    if (inMemory_) return renameInMemory(from, to);
    if (int refused = movableFile(from)) {
        fail(refused, from);
        return;
    }
    // A BASIC rename never replaces a file.
    struct stat st {};
    if (::lstat(pathOf(to).c_str(), &st) == 0) {
        fail(S_ISREG(st.st_mode) ? fileError::fileAlreadyExists : fileError::pathAccessError, to);
        return;
    }
    if (::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0)
        fail(fileErrorFromErrno(errno), from);
}

void FileSystem::removeInMemory(const std::string& name) {
    if (memory_.erase(name) == 0) fail(fileError::fileNotFound);
}

void FileSystem::renameInMemory(const std::string& from, const std::string& to) {
    auto it = memory_.find(from);
    if (it == memory_.end()) return fail(fileError::fileNotFound);
    if (memory_.count(to)) return fail(fileError::fileAlreadyExists);
    memory_[to] = std::move(it->second);
    memory_.erase(from);
}

bool FileSystem::exists(const std::string& name) const {
    if (memory_.count(name)) return true;
    std::error_code ec;
    return !name.empty() && std::filesystem::exists(pathOf(name), ec);
}

namespace {

// Names on today's disks are UTF-8; one written by an older system may be
// CP932 bytes. Either way it is compared in UTF-8.
std::string diskNameInUtf8(const std::string& onDisk) {
    return isValidUtf8(onDisk) ? onDisk : cp932ToUtf8(onDisk);
}

} // namespace

std::optional<std::string> FileSystem::findIgnoringCase(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    if (exists(name)) return name;
    const std::string wanted = cp932ToUtf8(name);
    if (exists(wanted)) return wanted;
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::vector<std::string> matches;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        std::string candidate = entry.path().filename().string();
        if (lower(diskNameInUtf8(candidate)) == lower(wanted)) matches.push_back(candidate);
    }
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace zelkora
