// Keeps the keys of the whole run of the program, so that a game left
// unfinished can be played on from them: a front end between the machine and
// the front end shown, like the key recorder. The keys are held in memory;
// while a game is played they are kept in a recording file as well, each key
// on the disk before the game goes on with it.
#pragma once

#include "platform/files/durable_files.h"
#include "platform/recording/forwarding_front_end.h"
#include "platform/recording/recording_format.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zelkora {

class RunRecorder final : public ForwardingFrontEnd {
  public:
    // `header` is the recording's header; `earlier` the keys of the run
    // that were taken before this front end was there (those of a resumed
    // game).
    RunRecorder(FrontEnd& shown, std::string header, std::vector<RecordedKey> earlier = {});

    std::optional<Key> pollKey() override;
    Key waitKey() override;
    void expectWait(WaitKind kind) override;

    // Writes the recording whole to `file`, replacing it, and from then on
    // adds each key to it. False, with the reason (also the failure), when it
    // cannot be written.
    bool keepIn(const std::filesystem::path& file, std::string& error);
    // The game is over: the file is removed and no longer kept, and a
    // failure to keep it no longer matters.
    void stopKeeping();
    bool keeping() const { return file_ != nullptr; }
    // Why the file stopped being kept before its game was over (then it is
    // removed, since it no longer holds the whole game); empty while all is
    // well.
    const std::string& failure() const { return failure_; }
    const std::vector<RecordedKey>& keys() const { return keys_; }

  private:
    void take(const RecordedKey& key);
    void fail(const std::string& why);
    void removeFile();

    std::string header_;
    std::vector<RecordedKey> keys_;
    WaitKind wait_ = WaitKind::Key;
    std::filesystem::path path_;
    std::unique_ptr<LineFile> file_;
    std::string failure_;
};

} // namespace zelkora
