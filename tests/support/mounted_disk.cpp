#include "support/mounted_disk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zelkora::testing {

MountedDisk::MountedDisk(const std::filesystem::path& directory, std::size_t bytes)
    : directory_(directory) {
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", directory_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        reason_ = std::string("cannot mount a tmpfs here (") + std::strerror(errno) +
                  "): the test needs root, as in CI";
        return;
    }
    mounted_ = true;
}

MountedDisk::~MountedDisk() {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
}

bool MountedDisk::makeReadOnly() {
    if (::mount(nullptr, directory_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                nullptr) == 0)
        return true;
    reason_ = std::string("cannot remount the tmpfs read-only (") + std::strerror(errno) + ")";
    return false;
}

void MountedDisk::fill(const std::string& name) const {
    int fd = ::open((directory_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char block[4096];
    std::memset(block, 'x', sizeof block);
    for (std::size_t size = sizeof block; size > 0; size /= 2)
        while (::write(fd, block, size) == static_cast<ssize_t>(size)) {}
    ::close(fd);
}

} // namespace zelkora::testing
