#include "platform/recording/run_recorder.h"

#include <utility>

namespace zelkora {

RunRecorder::RunRecorder(FrontEnd& shown, std::string header, std::vector<RecordedKey> earlier)
    : ForwardingFrontEnd(shown), header_(std::move(header)), keys_(std::move(earlier)) {}

bool RunRecorder::keepIn(const std::filesystem::path& file, std::string& error) {
    std::string text = header_;
    for (const RecordedKey& key : keys_)
        text += recordedKeyLine(key);
    file_ = LineFile::replace(file, text, error);
    if (!file_) {
        failure_ = error;
        return false;
    }
    path_ = file;
    failure_.clear();
    return true;
}

void RunRecorder::removeFile() {
    if (!file_) return;
    file_.reset();
    std::string error;
    zelkora::removeFile(path_, error);
}

void RunRecorder::stopKeeping() {
    removeFile();
    failure_.clear();
}

void RunRecorder::fail(const std::string& why) {
    removeFile();
    failure_ = why;
}

void RunRecorder::take(const RecordedKey& key) {
    keys_.push_back(key);
    std::string error;
    if (file_ && !file_->add(recordedKeyLine(key), error))
        fail("cannot write " + path_.string() + ": " + error);
}

std::optional<Key> RunRecorder::pollKey() {
    auto key = ForwardingFrontEnd::pollKey();
    // A key discarded unread changes nothing; a Ctrl+C among them does.
    if (key && key->kind == Key::Kind::Interrupt) take({true, wait_, *key, 0});
    return key;
}

void RunRecorder::expectWait(WaitKind kind) {
    wait_ = recordedWait(kind);
    ForwardingFrontEnd::expectWait(kind);
}

// An end the front end asks for is no key the game took (see KeyRecorder).
Key RunRecorder::waitKey() {
    Key key = ForwardingFrontEnd::waitKey();
    if (key.kind != Key::Kind::End) take({false, wait_, key, 0});
    return key;
}

} // namespace zelkora
