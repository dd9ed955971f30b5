// The program's own files and streams, outside the game's directory: standard
// output and error, whole files read and written, a file written in pieces.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zelkora {

bool standardErrorIsTerminal();
void writeStandardOutput(std::string_view text);
void writeStandardError(std::string_view text);

// The number of cores the program may run on (at least 1).
int coreCount();

// Writes the file at `path` whole, replacing it. False, with the reason in
// `error`, when it could not be written.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Reads the file at `path` whole. False, with the reason, when it cannot.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error);
// Makes the directory (and those above it) unless it is there.
bool makeDirectory(const std::filesystem::path& path, std::string& error);

// A file written from its start, piece by piece.
class OutputFile {
  public:
    static std::unique_ptr<OutputFile> create(const std::filesystem::path& path,
                                              std::string& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(std::string_view bytes);
    // Closes the file; false, with the reason, when anything written was lost.
    bool finish(std::string& error);

  private:
    explicit OutputFile(std::FILE* stream) : stream_(stream) {}
    std::FILE* stream_;
    int failure_ = 0; // the errno of the first failed write
};

} // namespace zelkora
