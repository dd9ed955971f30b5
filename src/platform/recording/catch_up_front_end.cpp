#include "platform/recording/catch_up_front_end.h"

#include <utility>

namespace zelkora {

CatchUpFrontEnd::CatchUpFrontEnd(FrontEnd& shown, std::vector<RecordedKey> keys)
    : ForwardingFrontEnd(shown), keys_(std::move(keys)) {}

void CatchUpFrontEnd::present(const TextScreen& screen, const GraphicsPlane& plane) {
    if (!catchingUp_) return ForwardingFrontEnd::present(screen, plane);
    screen_ = &screen;
    plane_ = &plane;
}

void CatchUpFrontEnd::showCursor(bool visible) {
    if (!catchingUp_) return ForwardingFrontEnd::showCursor(visible);
    cursorVisible_ = visible;
}

void CatchUpFrontEnd::expectWait(WaitKind kind) {
    if (!catchingUp_) return ForwardingFrontEnd::expectWait(kind);
    wait_ = kind;
}

// A Ctrl+C the game found among discarded keys comes back at the same place.
std::optional<Key> CatchUpFrontEnd::pollKey() {
    if (!catchingUp_) return ForwardingFrontEnd::pollKey();
    if (next_ < keys_.size() && keys_[next_].polled) return keys_[next_++].key;
    return std::nullopt;
}

void CatchUpFrontEnd::handOver() {
    catchingUp_ = false;
    if (handOver_) handOver_();
    if (screen_ && plane_) ForwardingFrontEnd::present(*screen_, *plane_);
    ForwardingFrontEnd::showCursor(cursorVisible_);
    ForwardingFrontEnd::expectWait(wait_);
}

Key CatchUpFrontEnd::waitKey() {
    if (!catchingUp_) return ForwardingFrontEnd::waitKey();
    if (next_ >= keys_.size()) {
        handOver();
        return ForwardingFrontEnd::waitKey();
    }
    const RecordedKey& recorded = keys_[next_];
    if (recorded.polled || recorded.wait != recordedWait(wait_)) {
        misfitLine_ = recorded.line;
        misfit_ = "the game waits for a " + std::string(waitKindName(wait_)) +
                  " there, the recording has " +
                  (recorded.polled ? std::string("a Ctrl+C taken between waits")
                                   : "a " + std::string(waitKindName(recorded.wait)));
        throw KeysEnded{};
    }
    return keys_[next_++].key;
}

} // namespace zelkora
