#include "platform/files/line_file.h"

#include "platform/files/posix_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

std::string reason(const std::filesystem::path& path, const char* doing, int err) {
    return std::string("cannot ") + doing + " " + path.string() + ": " + std::strerror(err);
}

// A file that cannot be synced (a pipe, a file system without it) is as
// much on the disk as it can be.
bool sync(int fd) {
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

} // namespace

std::unique_ptr<LineFile> LineFile::extend(const std::filesystem::path& path,
                                           std::string_view firstLine, std::string& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        error = reason(path, "write", errno);
        return nullptr;
    }
    std::unique_ptr<LineFile> file(new LineFile(fd));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = path.string() + " is not a file the program can add to";
        return nullptr;
    }
    file->size_ = status.st_size;
    char last = '\n';
    if (status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) != 1) {
        error = reason(path, "read", errno);
        return nullptr;
    }
    std::string_view begin = status.st_size == 0 ? firstLine : last != '\n' ? "\n" : "";
    if (!begin.empty() && !file->add(begin, error)) return nullptr;
    if (status.st_size == 0) syncFolderOf(path);
    return file;
}

LineFile::~LineFile() {
    ::close(fd_);
}

// A line that does not fit is taken back whole: the file ends in a whole line
// unless the program itself was stopped half-way through one.
bool LineFile::add(std::string_view lines, std::string& error) {
    int err = appendWhole(fd_, lines, size_);
    if (err == 0 && !sync(fd_)) err = errno;
    if (err == 0) return true;
    error = std::strerror(err);
    return false;
}

} // namespace zelkora
