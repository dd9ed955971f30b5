// The program's own files and streams, outside the game's directory: standard
// output and error, whole files read and written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelkora {

bool standardErrorIsTerminal();
void writeStandardOutput(std::string_view text);
void writeStandardError(std::string_view text);

// The number of cores the program may run on (at least 1).
int coreCount();

// Writes the file at `path` whole, replacing it (see whole_file.h). False,
// with the reason naming the file in `error`, when it could not be written;
// the name then keeps what it had.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
bool fileExists(const std::filesystem::path& path);
// Reads the file at `path` whole: a regular file of at most `largest` bytes,
// never waiting to open it. False, with the reason, when it cannot.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error,
                   std::uintmax_t largest);
// Makes the directory (and those above it) unless it is there.
bool makeDirectory(const std::filesystem::path& path, std::string& error);

} // namespace zelkora
