#include "platform/files/whole_file.h"

#include "platform/files/posix_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

// Room left in a file name of 255 bytes for the hidden name's additions.
constexpr std::size_t longestNamePart = 200;

// Six hex digits that differ from try to try and from process to process;
// the hidden file is made exclusively, so a clash only costs another try.
std::string hiddenSuffix(int attempt) {
    std::uint64_t z =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(attempt);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    char text[8];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>((z ^ (z >> 31)) & 0xFFFFFF));
    return text;
}

std::filesystem::path hiddenBeside(const std::filesystem::path& target, int attempt) {
    const std::string name = target.filename().string();
    return target.parent_path() /
           ("." + name.substr(0, longestNamePart) + ".part-" + hiddenSuffix(attempt));
}

// A link is followed to the file it names, so that the file is replaced and
// the link keeps leading to it; a link that leads nowhere is replaced.
std::filesystem::path pastLinks(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target;
}

// Renames without replacing: false with errno EEXIST when `to` is there. A
// file system that cannot refuse in the rename itself is asked through a
// hard link, and one without links is looked at first.
bool renameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The system's own names (/dev/stdout, /dev/fd/3, /proc/self/fd/1) stand for
// what is open already: a file behind one is written into, never replaced.
bool systemName(const std::filesystem::path& path) {
    const std::string name = path.lexically_normal().string();
    return name.starts_with("/dev/") || name.starts_with("/proc/");
}

} // namespace

std::unique_ptr<WholeFile> WholeFile::begin(const std::filesystem::path& path, std::string& error) {
    const bool system = systemName(path);
    std::unique_ptr<WholeFile> file(new WholeFile(path, system ? path : pastLinks(path)));
    struct stat status {};
    const bool exists = ::stat(file->target_.c_str(), &status) == 0;
    if (system || (exists && !S_ISREG(status.st_mode))) {
        file->fd_ = ::open(file->target_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        file->stream_ = true;
        file->size_.reset();
    }
    for (int attempt = 0; !file->stream_ && attempt < 100; ++attempt) {
        file->hidden_ = hiddenBeside(file->target_, attempt);
        file->fd_ = ::open(file->hidden_.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (file->fd_ >= 0 || errno != EEXIST) break;
    }
    if (file->fd_ < 0) {
        error = file->reason(errno);
        file->hidden_.clear();
        return nullptr;
    }
    // A file replaced keeps who may read it.
    if (exists && !file->stream_) ::fchmod(file->fd_, status.st_mode & 07777);
    return file;
}

WholeFile::~WholeFile() {
    if (hidden_.empty()) {
        pushAndClose();
        return;
    }
    if (fd_ >= 0) ::close(fd_);
    removeHidden();
}

bool WholeFile::write(std::string_view bytes) {
    if (failure_ != 0 || fd_ < 0) return false;
    failure_ = appendWhole(fd_, bytes, size_);
    return failure_ == 0;
}

int WholeFile::pushAndClose() {
    if (fd_ < 0) return 0;
    int err = 0;
    // A pipe or a terminal has nothing to push to a disk.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) err = errno;
    if (::close(fd_) != 0 && err == 0 && errno != EINTR) err = errno;
    fd_ = -1;
    return err;
}

void WholeFile::removeHidden() {
    if (hidden_.empty()) return;
    ::unlink(hidden_.c_str());
    hidden_.clear();
}

bool WholeFile::finish(std::string& error) {
    int err = pushAndClose();
    if (failure_ != 0) err = failure_;
    if (err == 0 && !hidden_.empty()) {
        if (::rename(hidden_.c_str(), target_.c_str()) == 0)
            hidden_.clear();
        else
            err = errno;
    }
    if (err == 0) return true;
    removeHidden();
    error = reason(err);
    return false;
}

WholeFile::Naming WholeFile::finishUnderFreeName(const std::filesystem::path& name,
                                                 std::string& error) {
    if (hidden_.empty()) return finish(error) ? Naming::named : Naming::failed; // a stream
    int err = pushAndClose();
    if (failure_ != 0) err = failure_;
    if (err == 0) {
        if (renameToFreeName(hidden_, name)) {
            hidden_.clear();
            path_ = target_ = name;
            return Naming::named;
        }
        if (errno == EEXIST) return Naming::taken;
        err = errno;
    }
    removeHidden();
    error = name.string() + ": " + std::strerror(err);
    return Naming::failed;
}

bool WholeFile::nameNow(std::string& error) {
    int err = failure_;
    if (err == 0 && !hidden_.empty()) {
        // Pushed first: a power cut never leaves the name on an empty file.
        if (::fsync(fd_) != 0 && errno != EINVAL)
            err = errno;
        else if (::rename(hidden_.c_str(), target_.c_str()) != 0)
            err = errno;
        else
            hidden_.clear();
    }
    if (err == 0) return true;
    error = reason(err);
    return false;
}

std::string WholeFile::failure() const {
    return failure_ == 0 ? std::string() : reason(failure_);
}

std::string WholeFile::reason(int err) const {
    return path_.string() + ": " + std::strerror(err);
}

} // namespace zelkora
