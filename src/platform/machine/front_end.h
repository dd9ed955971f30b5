// A device the machine is shown on and typed at: the terminal, a window, or a
// script in the tests. The machine owns the screen model; a front end only
// shows it and delivers keys.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/text_screen.h"

#include <chrono>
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
    // Drops up to `most` keys typed ahead, without waiting. An end request
    // or a Ctrl+C among them is never lost: it is given back (an end before
    // a Ctrl+C). A front end that can take all pending input at once does so
    // here.
    virtual std::optional<Key> discardPendingKeys(int most) {
        std::optional<Key> kept;
        for (int i = 0; i < most; ++i) {
            auto key = pollKey();
            if (!key) break;
            keepThroughDiscard(kept, *key);
        }
        return kept;
    }
    static void keepThroughDiscard(std::optional<Key>& kept, const Key& key) {
        bool end = key.kind == Key::Kind::End;
        if (end || (key.kind == Key::Kind::Interrupt && !kept)) kept = key;
    }
    // Blocks until a key arrives. A Ctrl+C is returned as Key::Kind::Interrupt;
    // an orderly end of the program (SIGTERM, a closed window) as Key::end
    // with its exit status.
    virtual Key waitKey() = 0;
    // Waits at most `limit` for a key; nothing when the time ran out.
    virtual std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) = 0;
    // Said before each waitKey of the game: what the key is for.
    virtual void expectWait(WaitKind) {}
    // The text cursor is shown only while a line is typed.
    virtual void showCursor(bool visible) = 0;
};

// Thrown by a front end whose keys have come to an end (a replay stopped or
// used up): the program ends there as at a quit, its files closed.
struct KeysEnded {};

} // namespace zelkora
