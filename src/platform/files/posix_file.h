// What the game's files and the program's own files share at the level of
// the system: a file read only when it is a regular file of bounded size,
// and bytes appended to a file whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zelkora {

struct OpenedForReading {
    enum class Refusal { none, notRegular, tooLarge, failed };
    int fd = -1; // open to read when the refusal is none
    Refusal refusal = Refusal::none;
    int err = 0; // the errno of a failed opening
};

// Opens the file to read only when it is a regular file of at most `largest`
// bytes: a FIFO would block for good and a device such as /dev/zero never
// ends. The opening itself never waits; the descriptor it gives does.
OpenedForReading openRegularFile(const std::filesystem::path& path, std::uintmax_t largest);

// Appends the bytes at the end of the file `fd`, which is `size` bytes long:
// whole, or, when the write fails half-way (a full disk, the file size
// limit), cut back to `size` so that the file never ends in part of them.
// 0, or the errno of the failure. `size` grows with the bytes; a file that
// could not be cut back keeps the part written and forgets its size, so a
// later failure cuts nothing.
int appendWhole(int fd, std::string_view bytes, std::optional<long long>& size);

} // namespace zelkora
