// What a key pressed in the window means. Characters do not come from here:
// their text arrives as typed text (SDL_TEXTINPUT), through an input method
// where one is in use, so a key that types is nothing for the game.
#pragma once

#include "platform/machine/keyboard.h"

#include <SDL_keycode.h>

#include <cstdint>

namespace zelkora {

struct WindowKey {
    enum class Kind {
        None,       // a key that types, a modifier alone, an input method's key
        GameKey,    // a key for the game
        FullScreen, // F11
        Screenshot, // F12
    };
    Kind kind = Kind::None;
    Key key;
};

// The meaning of a key with the modifiers held (SDL_Keymod bits) as it goes
// down.
WindowKey windowKeyFor(SDL_Keycode symbol, std::uint16_t modifiers);

} // namespace zelkora
