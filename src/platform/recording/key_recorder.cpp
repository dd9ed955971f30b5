#include "platform/recording/key_recorder.h"

#include <cerrno>
#include <cstring>

namespace zelkora {

std::unique_ptr<KeyRecorder> KeyRecorder::open(FrontEnd& shown, const std::filesystem::path& file,
                                               const std::string& header, std::string& error) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<KeyRecorder> recorder(new KeyRecorder(shown, stream));
    recorder->write(header);
    if (!recorder->failure_.empty()) {
        error = "cannot write the recording " + file.string() + ": " + recorder->failure_;
        return nullptr;
    }
    return recorder;
}

KeyRecorder::~KeyRecorder() {
    std::fclose(stream_);
}

void KeyRecorder::write(const std::string& line) {
    if (!failure_.empty()) return;
    if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() ||
        std::fflush(stream_) != 0)
        failure_ = std::strerror(errno);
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
