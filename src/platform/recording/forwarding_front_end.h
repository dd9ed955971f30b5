// A front end that wraps another and passes every call on to it: the key
// recorder and the replay sit between the machine and the front end the game
// is shown on, and each overrides only what it changes.
#pragma once

#include "platform/machine/front_end.h"

namespace zelkora {

class ForwardingFrontEnd : public FrontEnd {
  public:
    explicit ForwardingFrontEnd(FrontEnd& shown) : shown_(shown) {}

    void present(const TextScreen& screen, const GraphicsPlane& plane) override {
        shown_.present(screen, plane);
    }
    std::optional<Key> pollKey() override { return shown_.pollKey(); }
    Key waitKey() override { return shown_.waitKey(); }
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override {
        return shown_.waitKeyFor(limit);
    }
    void expectWait(WaitKind kind) override { shown_.expectWait(kind); }
    void showCursor(bool visible) override { shown_.showCursor(visible); }
    // Keys typed ahead are not passed on: they are dropped through this front
    // end's own pollKey, so that a wrapper sees each of them.

  protected:
    FrontEnd& shown() { return shown_; }

  private:
    FrontEnd& shown_;
};

} // namespace zelkora
