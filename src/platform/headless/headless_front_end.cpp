#include "platform/headless/headless_front_end.h"

#include "platform/text/sjis.h"

namespace zelkora {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<std::string> numberAnswers)
    : answers_(numberAnswers.begin(), numberAnswers.end()) {}

// A new number prompt takes the next answer; the keys of a line go on with it.
void HeadlessFrontEnd::expectWait(WaitKind kind) {
    if (kind == WaitKind::Key || kind == WaitKind::Reading || inLine_) return;
    inLine_ = true;
    typing_.clear();
    if (kind == WaitKind::Number && !answers_.empty()) {
        typing_ = answers_.front();
        answers_.pop_front();
        unansweredPrompts_ = 0;
    } else if (++unansweredPrompts_ > patience) {
        gaveUp_ = true;
        throw KeysEnded{};
    }
}

Key HeadlessFrontEnd::waitKey() {
    if (!inLine_ || typing_.empty()) {
        inLine_ = false;
        return Key::of(Key::Kind::Enter);
    }
    std::size_t length = charLength(typing_, 0);
    Key key = Key::character(typing_.substr(0, length));
    typing_.erase(0, length);
    return key;
}

} // namespace zelkora
