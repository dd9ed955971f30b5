#include "platform/window/window_keys.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

using K = Key::Kind;
using W = WindowKey::Kind;

struct KeyCase {
    const char* what;
    SDL_Keycode symbol;
    std::uint16_t modifiers;
    W meaning;
    K key = K::Other; // for W::GameKey
    int number = 0;   // of a function key
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, MeanWhatTheTerminalsKeysMean) {
    const KeyCase& c = GetParam();
    WindowKey got = windowKeyFor(c.symbol, c.modifiers);
    EXPECT_EQ(got.kind, c.meaning);
    if (c.meaning == W::GameKey) {
        EXPECT_EQ(got.key.kind, c.key);
        EXPECT_EQ(got.key.number, c.number);
        EXPECT_TRUE(got.key.text.empty()) << "typed text comes only from text input";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, W::GameKey, K::Enter},
        KeyCase{"Enter of the keypad", SDLK_KP_ENTER, KMOD_NUM, W::GameKey, K::Enter},
        KeyCase{"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, W::GameKey, K::Enter},
        KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, W::GameKey, K::Backspace},
        KeyCase{"Ctrl+Backspace", SDLK_BACKSPACE, KMOD_LCTRL, W::GameKey, K::Backspace},
        KeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, W::GameKey, K::Escape},
        KeyCase{"up", SDLK_UP, KMOD_NONE, W::GameKey, K::Cursor},
        KeyCase{"left with Ctrl", SDLK_LEFT, KMOD_RCTRL, W::GameKey, K::Cursor},
        KeyCase{"F1", SDLK_F1, KMOD_NONE, W::GameKey, K::Function, 1},
        KeyCase{"F5", SDLK_F5, KMOD_LSHIFT, W::GameKey, K::Function, 5},
        KeyCase{"F10", SDLK_F10, KMOD_NONE, W::GameKey, K::Function, 10},
        KeyCase{"F11 is the window's full screen", SDLK_F11, KMOD_NONE, W::FullScreen},
        KeyCase{"F12 is the window's screenshot", SDLK_F12, KMOD_NONE, W::Screenshot},
        KeyCase{"Ctrl+C", SDLK_c, KMOD_LCTRL, W::GameKey, K::Interrupt},
        KeyCase{"Ctrl+Shift+C", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, W::GameKey, K::Interrupt},
        KeyCase{"Ctrl+C with Caps Lock", SDLK_c, KMOD_LCTRL | KMOD_CAPS, W::GameKey, K::Interrupt},
        KeyCase{"Ctrl+A is a control character", SDLK_a, KMOD_LCTRL, W::GameKey, K::Other},
        KeyCase{"Ctrl+L", SDLK_l, KMOD_LCTRL, W::GameKey, K::Other},
        KeyCase{"Tab", SDLK_TAB, KMOD_NONE, W::GameKey, K::Other},
        KeyCase{"Delete", SDLK_DELETE, KMOD_NONE, W::GameKey, K::Other},
        KeyCase{"Home", SDLK_HOME, KMOD_NONE, W::GameKey, K::Other},
        KeyCase{"Page Down", SDLK_PAGEDOWN, KMOD_NONE, W::GameKey, K::Other},
        KeyCase{"a letter types", SDLK_c, KMOD_NONE, W::None},
        KeyCase{"a shifted letter types", SDLK_y, KMOD_LSHIFT, W::None},
        KeyCase{"a digit types", SDLK_1, KMOD_NONE, W::None},
        KeyCase{"the space bar types", SDLK_SPACE, KMOD_NONE, W::None},
        KeyCase{"a keypad digit types", SDLK_KP_5, KMOD_NUM, W::None},
        KeyCase{"a key of a Japanese layout types", 0xA5 /* the yen sign */, KMOD_NONE, W::None},
        KeyCase{"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, W::None},
        KeyCase{"Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, W::None},
        KeyCase{"Alt alone", SDLK_LALT, KMOD_LALT, W::None},
        KeyCase{"the input method's conversion key",
                SDLK_SCANCODE_MASK | SDL_SCANCODE_INTERNATIONAL4, KMOD_NONE, W::None}),
    testing::NamedByPrinting());

} // namespace
} // namespace zelkora
