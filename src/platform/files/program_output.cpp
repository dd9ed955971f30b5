#include "platform/files/program_output.h"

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
    auto file = OutputFile::create(path, error);
    if (!file) return false;
    file->write(bytes);
    return file->finish(error);
}

bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[8192];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        bytes.append(buffer, got);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) error = "cannot read " + path.string() + ": " + std::strerror(errno);
    return !failed;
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

std::unique_ptr<OutputFile> OutputFile::create(const std::filesystem::path& path,
                                               std::string& error) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(stream));
}

OutputFile::~OutputFile() {
    if (stream_) std::fclose(stream_);
}

void OutputFile::write(std::string_view bytes) {
    if (failure_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        failure_ = errno;
}

bool OutputFile::finish(std::string& error) {
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0 && failure_ == 0) failure_ = errno;
    if (failure_ == 0) return true;
    error = std::string("write failed: ") + std::strerror(failure_);
    return false;
}

} // namespace zelkora
