#include "platform/window/close_requests.h"

namespace zelkora {

CloseRequests::Outcome CloseRequests::windowClosed() {
    if (stage_ != Stage::None) return Outcome::EndProgram;
    stage_ = Stage::Asked;
    return Outcome::AskQuestion;
}

// A line that was being typed when the window closed ends without an
// answer; only a line begun after that is the answer.
void CloseRequests::cursorShown(bool visible) {
    if (visible && stage_ == Stage::Asked) stage_ = Stage::Answering;
    if (!visible && stage_ == Stage::Answering) stage_ = Stage::None;
}

} // namespace zelkora
