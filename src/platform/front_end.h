// A device the machine is shown on and typed at: the terminal, a window, or a
// script in the tests. The machine owns the screen model; a front end only
// shows it and delivers keys.
#pragma once

#include "platform/graphics_plane.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

#include <optional>

namespace zelkora {

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // Shows the screen model. Called when the program is about to wait for
    // a key and when it ends; a front end writes only what changed.
    virtual void present(const TextScreen& screen, const GraphicsPlane& plane) = 0;
    // A pending key, or nothing; never waits.
    virtual std::optional<Key> pollKey() = 0;
    // Drops up to `most` keys typed ahead, without waiting; true when a
    // Ctrl+C was among them, since an interruption is never lost. A front end
    // that can take all pending input at once does so here.
    virtual bool discardPendingKeys(int most) {
        bool interrupted = false;
        for (int i = 0; i < most; ++i) {
            auto key = pollKey();
            if (!key) break;
            interrupted = interrupted || key->kind == Key::Kind::Interrupt;
        }
        return interrupted;
    }
    // Blocks until a key arrives. A Ctrl+C is returned as Key::Kind::Interrupt.
    virtual Key waitKey() = 0;
    // The text cursor is shown only while a line is typed.
    virtual void showCursor(bool visible) = 0;
};

} // namespace zelkora
