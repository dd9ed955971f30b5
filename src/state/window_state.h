// The state of the three text windows: the window table, the current window
// and the window cursor.
#pragma once

#include "state/table.h"

#include <cstdint>

namespace zelkora {

struct TextWindow {
    std::int16_t frameColour = 7;
    std::int16_t top = 1;
    std::int16_t left = 1;
    std::int16_t rows = 1;
    std::int16_t width = 1;
    std::int16_t savedRow = 1;
    std::int16_t savedColumn = 1;
};

struct WindowState {
    Table<TextWindow, 1, 3> textWindows;
    std::int16_t currentWindow = 1;
    std::int16_t windowRow = 1;
    std::int16_t windowColumn = 1;
    std::int16_t windowTextIndex = 1;
    // A prompt inside the current window is reading a line: the console
    // cursor is in the window's text area.
    bool promptInWindow = false;
};

} // namespace zelkora
