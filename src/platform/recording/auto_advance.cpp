#include "platform/recording/auto_advance.h"

namespace zelkora {

void AutoAdvanceFrontEnd::expectWait(WaitKind kind) {
    wait_ = kind;
    ForwardingFrontEnd::expectWait(kind);
}

Key AutoAdvanceFrontEnd::waitKey() {
    if (wait_ != WaitKind::Key) return ForwardingFrontEnd::waitKey();
    if (auto key = ForwardingFrontEnd::waitKeyFor(after_)) return *key;
    return Key::of(Key::Kind::Enter);
}

} // namespace zelkora
