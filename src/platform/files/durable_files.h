// Files of the program that a crash or a power cut must leave readable: a
// file written whole is the old one or the new one, never a part of it; a
// file of lines keeps every line added before the crash.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zelkora {

// Writes the file through `write`, which writes whatever it writes at the
// path it is given: that is a file beside `path`, which takes the place of
// `path` once it is on the disk. False, with the reason, when anything
// failed; `path` is then as it was.
bool writeFileWhole(const std::filesystem::path& path,
                    const std::function<bool(const std::filesystem::path&, std::string&)>& write,
                    std::string& error);
// The same for bytes held in memory.
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Removes the file. A file that is not there is no failure.
bool removeFile(const std::filesystem::path& path, std::string& error);

// A file of lines that grows on the disk: each line added is synced before
// add returns. A line a crash cut short can only be the last one.
class LineFile {
  public:
    // Replaces the file with `start` whole, as writeFileWhole does, and goes
    // on adding to it.
    static std::unique_ptr<LineFile> replace(const std::filesystem::path& path,
                                             std::string_view start, std::string& error);
    // Opens the file to add to its end; a missing or empty file is begun with
    // `firstLine`. A last line cut short gets its line end first, so that
    // the next line stands on its own.
    static std::unique_ptr<LineFile> extend(const std::filesystem::path& path,
                                            std::string_view firstLine, std::string& error);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Adds the bytes (whole lines, line ends included) and syncs them.
    bool add(std::string_view lines, std::string& error);

  private:
    explicit LineFile(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace zelkora
