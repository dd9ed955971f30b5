// A small disk of its own mounted over a test's directory: a tmpfs of a few
// pages that runs full as a real disk does, or is made read-only as a real
// read-only medium is. Mounting needs root (as in CI); where it is
// impossible, `reason` says why and the test skips.
#pragma once

#include <filesystem>
#include <string>

namespace zelkora::testing {

class MountedDisk {
  public:
    // Mounts a tmpfs of `bytes` (whole pages) over `directory`.
    MountedDisk(const std::filesystem::path& directory, std::size_t bytes);
    ~MountedDisk();
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    // Remounts it read-only; false (with the reason) when that fails.
    bool makeReadOnly();
    // Writes a file that takes every byte still free.
    void fill(const std::string& name = "FILLER") const;

  private:
    std::filesystem::path directory_;
    bool mounted_ = false;
    std::string reason_;
};

} // namespace zelkora::testing
