// The text cursor as the machine showed it over the picture: the two lowest
// pixel rows of its cell, in the text colour.
#pragma once

#include "platform/machine/text_screen.h"
#include "platform/picture/cell_composition.h"
#include "platform/picture/picture.h"

#include <algorithm>

namespace zelkora {

inline constexpr int textCursorHeight = 2;

// Where the text cursor stands, row 0 for none, and its colour (0..7).
struct TextCursor {
    int row = 0, column = 0;
    int colour = 7;
    bool operator==(const TextCursor&) const = default;
};

// The cursor of `screen`, when it is shown.
inline TextCursor textCursorOf(const TextScreen& screen, bool shown) {
    if (!shown) return {};
    return {screen.cursorRow(), std::min(screen.cursorColumn(), TextScreen::columns),
            colourBase(screen.colour())};
}

inline void drawTextCursor(Picture& picture, const TextCursor& cursor) {
    if (cursor.row < 1 || cursor.row > TextScreen::rows) return;
    const int left = cellLeftPixel(cursor.column);
    const int top = cellTopPixel(cursor.row) + cellPixelHeight - textCursorHeight;
    for (int y = top; y < top + textCursorHeight; ++y)
        for (int x = left; x < left + cellPixelWidth; ++x)
            picture.at(x, y) = static_cast<std::uint8_t>(cursor.colour & 7);
}

} // namespace zelkora
