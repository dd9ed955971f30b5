#include "platform/files/program_output.h"

#include "platform/files/posix_file.h"
#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace zelkora {
namespace {

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void writeStandardOutput(std::string_view text) {
    writeAll(STDOUT_FILENO, text);
}

void writeStandardError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

int coreCount() {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    auto file = WholeFile::begin(path, error);
    if (!file) return false;
    file->write(bytes);
    return file->finish(error);
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

namespace {

std::string sizeInWords(std::uintmax_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                   : std::to_string(bytes) + " bytes";
}

} // namespace

// The bound holds for a file that grows while it is read, too.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                   std::uintmax_t largest) {
    const std::string cannot = "cannot read " + path.string() + ": ";
    OpenedForReading opened = openRegularFile(path, largest);
    switch (opened.refusal) {
    case OpenedForReading::Refusal::none:
        break;
    case OpenedForReading::Refusal::notRegular:
        error = cannot + "not a regular file";
        return false;
    case OpenedForReading::Refusal::tooLarge:
        error = cannot + "larger than " + sizeInWords(largest);
        return false;
    case OpenedForReading::Refusal::failed:
        error = cannot + std::strerror(opened.err);
        return false;
    }
    bytes.clear();
    char buffer[8192];
    int err = 0;
    while (bytes.size() <= largest) {
        ssize_t got = ::read(opened.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) err = errno;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(opened.fd);
    if (err == 0 && bytes.size() <= largest) return true;
    error = cannot + (err != 0 ? std::strerror(err) : "larger than " + sizeInWords(largest));
    bytes.clear();
    return false;
}

bool makeDirectory(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        error = "cannot make the directory " + path.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

} // namespace zelkora
