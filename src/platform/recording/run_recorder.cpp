#include "platform/recording/run_recorder.h"

#include "platform/files/program_output.h"

#include <utility>

namespace zelkora {

RunRecorder::RunRecorder(FrontEnd& shown, std::string header, std::vector<RecordedKey> earlier)
    : ForwardingFrontEnd(shown), header_(std::move(header)), keys_(std::move(earlier)) {}

bool RunRecorder::keepIn(const std::filesystem::path& file, std::string& error) {
    std::string text = header_;
    for (const RecordedKey& key : keys_)
        text += recordedKeyLine(key);
    // Named once the keys so far are on the disk: from then on the file is
    // always a recording that plays to its last key.
    std::string why;
    file_ = WholeFile::begin(file, why);
    if (file_ && !(file_->write(text) && file_->push() && file_->nameNow(why))) {
        if (why.empty()) why = file_->failure();
        file_.reset();
    }
    if (!file_) {
        error = failure_ = "cannot write " + why;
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
    if (file_ && !(file_->write(recordedKeyLine(key)) && file_->push()))
        fail("cannot write " + file_->failure());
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
