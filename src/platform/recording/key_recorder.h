// Records a game as it is played: a front end between the machine and the
// front end the game is shown on, that writes down every key the game takes
// and passes everything else through.
#pragma once

#include "platform/recording/forwarding_front_end.h"
#include "platform/recording/recording_format.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace zelkora {

class KeyRecorder final : public ForwardingFrontEnd {
  public:
    // Creates (or replaces) the file and writes the header. Nothing, with
    // the reason in `error`, when the file cannot be written.
    static std::unique_ptr<KeyRecorder> open(FrontEnd& shown, const std::filesystem::path& file,
                                             const std::string& header, std::string& error);
    ~KeyRecorder() override;

    std::optional<Key> pollKey() override;
    Key waitKey() override;
    void expectWait(WaitKind kind) override;

    // Why the recording stopped being written, or empty while all is well.
    const std::string& failure() const { return failure_; }

  private:
    KeyRecorder(FrontEnd& shown, std::FILE* stream) : ForwardingFrontEnd(shown), stream_(stream) {}
    // Each line goes out at once, so a game that is killed still leaves a
    // recording up to its last key.
    void write(const std::string& line);

    std::FILE* stream_;
    WaitKind wait_ = WaitKind::Key;
    std::string failure_;
};

} // namespace zelkora
