// Goes on by itself after a computer player's move or a message: a front end
// that ends a key wait ("HITANY", the key after an announcement, "▼") when
// no key has come within its time, as if Enter had been pressed there.
// A prompt that needs a person's answer (a typed line or number) and a page
// the person asked for wait for the person, as they always do.
#pragma once

#include "platform/recording/forwarding_front_end.h"

#include <chrono>

namespace zelkora {

class AutoAdvanceFrontEnd final : public ForwardingFrontEnd {
  public:
    AutoAdvanceFrontEnd(FrontEnd& shown, std::chrono::milliseconds after)
        : ForwardingFrontEnd(shown), after_(after) {}

    void expectWait(WaitKind kind) override;
    // Waits in the front end shown for at most the time given; Enter when
    // the time ran out at a key wait.
    Key waitKey() override;

  private:
    std::chrono::milliseconds after_;
    WaitKind wait_ = WaitKind::Key;
};

} // namespace zelkora
