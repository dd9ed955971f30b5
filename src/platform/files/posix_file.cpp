#include "platform/files/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

// Cuts a file back to `size` bytes; false when it could not be.
bool cutBack(int fd, long long size) {
    int result;
    while ((result = ::ftruncate(fd, static_cast<off_t>(size))) != 0 && errno == EINTR) {}
    return result == 0;
}

} // namespace

OpenedForReading openRegularFile(const std::filesystem::path& path, std::uintmax_t largest) {
    OpenedForReading opened;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        opened.refusal = OpenedForReading::Refusal::failed;
        opened.err = errno;
        return opened;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        opened.refusal = OpenedForReading::Refusal::failed;
        opened.err = errno;
    } else if (!S_ISREG(status.st_mode)) {
        opened.refusal = OpenedForReading::Refusal::notRegular;
    } else if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        opened.refusal = OpenedForReading::Refusal::tooLarge;
    } else {
        // Reads of a regular file wait for the disk as reads do.
        int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
            opened.fd = fd;
            return opened;
        }
        opened.refusal = OpenedForReading::Refusal::failed;
        opened.err = errno;
    }
    ::close(fd);
    return opened;
}

int appendWhole(int fd, std::string_view bytes, std::optional<long long>& size) {
    const std::size_t length = bytes.size();
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            if (size && !cutBack(fd, *size)) size.reset();
            return err;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (size) *size += static_cast<long long>(length);
    return 0;
}

} // namespace zelkora
