#include "platform/recording/key_recorder.h"

namespace zelkora {

std::unique_ptr<KeyRecorder> KeyRecorder::open(FrontEnd& shown, const std::filesystem::path& file,
                                               const std::string& header, std::string& error) {
    std::unique_ptr<WholeFile> out = WholeFile::begin(file, error);
    if (out && (!out->write(header) || !out->nameNow(error))) {
        error = out->failure().empty() ? error : out->failure();
        out.reset();
    }
    if (!out) {
        error = "cannot write the recording " + error;
        return nullptr;
    }
    return std::unique_ptr<KeyRecorder>(new KeyRecorder(shown, std::move(out)));
}

KeyRecorder::KeyRecorder(FrontEnd& shown, const std::string& header, std::string& text)
    : ForwardingFrontEnd(shown), text_(&text) {
    text = header;
}

void KeyRecorder::write(const std::string& line) {
    if (text_) {
        *text_ += line;
    } else if (failure_.empty() && !file_->write(line)) {
        failure_ = file_->failure();
    }
}

std::optional<Key> KeyRecorder::pollKey() {
    auto key = ForwardingFrontEnd::pollKey();
    // A key discarded unread changes nothing; a Ctrl+C among them does.
    if (key && key->kind == Key::Kind::Interrupt) write(recordedKeyLine({true, wait_, *key, 0}));
    return key;
}

void KeyRecorder::expectWait(WaitKind kind) {
    wait_ = kind;
    ForwardingFrontEnd::expectWait(kind);
}

// An end the front end asks for (a signal, a closed window) is no key the
// game took: the recording stops before it and replays to that point.
Key KeyRecorder::waitKey() {
    Key key = ForwardingFrontEnd::waitKey();
    if (key.kind != Key::Kind::End) write(recordedKeyLine({false, wait_, key, 0}));
    return key;
}

} // namespace zelkora
