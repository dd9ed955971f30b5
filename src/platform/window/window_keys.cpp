#include "platform/window/window_keys.h"

namespace zelkora {
namespace {

using Kind = Key::Kind;

WindowKey gameKey(Kind kind) {
    return WindowKey{WindowKey::Kind::GameKey, Key::of(kind)};
}

// The keys a terminal sends a sequence for that the game does not know.
bool isOtherKey(SDL_Keycode symbol) {
    switch (symbol) {
    case SDLK_TAB:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_INSERT:
    case SDLK_DELETE:
    case SDLK_PAUSE:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowKey windowKeyFor(SDL_Keycode symbol, std::uint16_t modifiers) {
    // With Ctrl a character key types nothing: Ctrl+C is the interruption,
    // the others are control characters the game does not take.
    if ((modifiers & KMOD_CTRL) != 0 && symbol >= SDLK_SPACE && symbol < SDLK_DELETE)
        return gameKey(symbol == SDLK_c ? Kind::Interrupt : Kind::Other);
    switch (symbol) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return gameKey(Kind::Enter);
    case SDLK_BACKSPACE:
        return gameKey(Kind::Backspace);
    case SDLK_ESCAPE:
        return gameKey(Kind::Escape);
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
        return gameKey(Kind::Cursor);
    case SDLK_F11:
        return WindowKey{WindowKey::Kind::FullScreen, {}};
    case SDLK_F12:
        return WindowKey{WindowKey::Kind::Screenshot, {}};
    default:
        break;
    }
    if (symbol >= SDLK_F1 && symbol <= SDLK_F10)
        return WindowKey{WindowKey::Kind::GameKey, Key::function(symbol - SDLK_F1 + 1)};
    if (isOtherKey(symbol)) return gameKey(Kind::Other);
    return WindowKey{};
}

} // namespace zelkora
