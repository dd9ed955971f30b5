// Records a game as it is played: a front end between the machine and the
// front end the game is shown on, that writes down every key the game takes
// and passes everything else through.
#pragma once

#include "platform/files/whole_file.h"
#include "platform/recording/forwarding_front_end.h"
#include "platform/recording/recording_format.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zelkora {

class KeyRecorder final : public ForwardingFrontEnd {
  public:
    // Creates (or replaces) the file with the header. The file takes its
    // name only once the header is in it: nothing, with the reason in
    // `error`, when it cannot be written, and no file of the name is made or
    // changed.
    static std::unique_ptr<KeyRecorder> open(FrontEnd& shown, const std::filesystem::path& file,
                                             const std::string& header, std::string& error);
    // Records into `text`, which begins with the header.
    KeyRecorder(FrontEnd& shown, const std::string& header, std::string& text);

    std::optional<Key> pollKey() override;
    Key waitKey() override;
    void expectWait(WaitKind kind) override;

    // Why the recording stopped being written, or empty while all is well.
    const std::string& failure() const { return failure_; }

  private:
    KeyRecorder(FrontEnd& shown, std::unique_ptr<WholeFile> file)
        : ForwardingFrontEnd(shown), file_(std::move(file)) {}
    // Each line goes out at once, so a game that is killed still leaves a
    // recording up to its last key; one that fails is cut back, so the
    // recording ends in a whole line.
    void write(const std::string& line);

    std::unique_ptr<WholeFile> file_;
    std::string* text_ = nullptr;
    WaitKind wait_ = WaitKind::Key;
    std::string failure_;
};

} // namespace zelkora
