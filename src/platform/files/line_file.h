// A file of lines that a crash or a power cut must leave readable: it is
// only ever added to, and every line added is on the disk before the program
// goes on, so it keeps each line added before the crash. A file written
// whole at once is a WholeFile (whole_file.h).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

class LineFile {
  public:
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
    std::optional<long long> size_; // of the file, while it is known
};

} // namespace zelkora
