// A file the program writes is whole or absent. It is written under a
// hidden name of its own in the folder it goes to, pushed to the disk, and
// only then takes its name, replacing what had it: a full disk, a signal or
// a crash half-way leaves the name as it was. Every file the program writes
// of its own (the simulator's rows and logs, screenshots, recordings) is
// written this way.
//
// A name that is no regular file (a pipe, a terminal, /dev/null), and any
// of the system's names under /dev and /proc, is written straight into, as a
// stream has no whole to keep; a name that is a link gives the file it leads
// to.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

class WholeFile {
  public:
    // Begins the file that will take the name `path`. Nothing, with the
    // reason (naming the file), when not even that can be done.
    static std::unique_ptr<WholeFile> begin(const std::filesystem::path& path, std::string& error);
    // A file never finished is removed, and its name keeps what it had; one
    // named already is pushed to the disk and closed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Appends the bytes whole or not at all: a write that fails half-way is
    // cut back, so the file holds whole pieces only. False from the first
    // failure on; failure() says why.
    bool write(std::string_view bytes);
    // Gives the file its name, replacing the file that had it. False, with
    // the reason, when anything written was lost; the name then keeps what
    // it had.
    bool finish(std::string& error);

    enum class Naming { named, taken, failed };
    // Gives the file the name `name`, in the same folder, only while no
    // other file has it: `taken` leaves this one waiting for another name.
    Naming finishUnderFreeName(const std::filesystem::path& name, std::string& error);

    // Gives the file its name now, for one that goes on growing under it (a
    // recording that a killed game leaves replayable): every later write
    // lands under the name, whole or cut back.
    bool nameNow(std::string& error);

    // Why writing stopped, naming the file; empty while all is well.
    std::string failure() const;
    // Whether it is written straight into what has the name (a stream).
    bool straight() const { return stream_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    WholeFile(std::filesystem::path path, std::filesystem::path target) noexcept
        : path_(std::move(path)), target_(std::move(target)) {}
    std::string reason(int err) const;
    // Pushes the bytes to the disk and closes; the errno of a failure, or 0.
    int pushAndClose();
    void removeHidden();

    std::filesystem::path path_;   // the name it takes, as it was given
    std::filesystem::path target_; // the file of that name, past any link
    std::filesystem::path hidden_; // its name until then; empty once named
    int fd_ = -1;
    bool stream_ = false;
    std::optional<long long> size_ = 0;
    int failure_ = 0; // the errno of the first failed write
};

} // namespace zelkora
