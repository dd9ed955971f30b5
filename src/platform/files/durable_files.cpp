#include "platform/files/durable_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

std::string reason(const std::filesystem::path& path, const char* doing, int err) {
    return std::string("cannot ") + doing + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A file that cannot be synced (a pipe, a file system without it) is as
// much on the disk as it can be.
bool sync(int fd) {
    return ::fdatasync(fd) == 0 || errno == EINVAL;
}

// The name a file takes in its folder is on the disk once the folder is.
void syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A new file beside `path`, with the permissions a file the program makes
// always has; its name is left in `name`.
int createBeside(const std::filesystem::path& path, std::string& name) {
    name = path.string() + ".XXXXXX";
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return fd;
}

bool putInPlace(const std::string& written, const std::filesystem::path& path, std::string& error) {
    if (::rename(written.c_str(), path.c_str()) != 0) {
        error = reason(path, "write", errno);
        ::unlink(written.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace

bool writeFileWhole(const std::filesystem::path& path,
                    const std::function<bool(const std::filesystem::path&, std::string&)>& write,
                    std::string& error) {
    std::string written;
    int fd = createBeside(path, written);
    if (fd < 0) {
        error = reason(path, "write", errno);
        return false;
    }
    ::close(fd);
    if (!write(written, error)) {
        ::unlink(written.c_str());
        return false;
    }
    fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        error = reason(path, "write", err);
        ::unlink(written.c_str());
        return false;
    }
    return putInPlace(written, path, error);
}

bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    auto file = LineFile::replace(path, bytes, error);
    return file != nullptr;
}

bool removeFile(const std::filesystem::path& path, std::string& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = reason(path, "remove", errno);
    return false;
}

std::unique_ptr<LineFile> LineFile::replace(const std::filesystem::path& path,
                                            std::string_view start, std::string& error) {
    std::string written;
    int fd = createBeside(path, written);
    if (fd < 0) {
        error = reason(path, "write", errno);
        return nullptr;
    }
    if (!writeAll(fd, start) || !sync(fd)) {
        error = reason(path, "write", errno);
        ::close(fd);
        ::unlink(written.c_str());
        return nullptr;
    }
    if (!putInPlace(written, path, error)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LineFile>(new LineFile(fd));
}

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

bool LineFile::add(std::string_view lines, std::string& error) {
    if (writeAll(fd_, lines) && sync(fd_)) return true;
    error = std::strerror(errno);
    return false;
}

} // namespace zelkora
