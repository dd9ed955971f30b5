// What a front end must show at a moment of a game: the game played
// in-process with the same command line and keys, its text screen and the
// composed pictures of that moment.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_screen.h"
#include "platform/picture/picture.h"
#include "support/game_harness.h"

#include <functional>
#include <string>
#include <vector>

namespace zelkora::testing {

struct ExpectedMoment {
    TextScreen screen;
    GraphicsPlane plane;
    // Blinking text shown, and hidden: the pictures F12 saves.
    std::vector<Picture> pictures;
    bool cursorShown = false;
    // The pictures with the text cursor drawn where a line is typed, as the
    // window and a terminal that shows the whole picture draw it.
    std::vector<Picture> withCursor() const;
    // The text rows as a terminal that draws East Asian Ambiguous
    // characters one column wide shows them (each followed by the blank the
    // game keeps), trailing blanks cut.
    std::vector<std::string> narrowRows() const;
};

// The moment the game, started with `commandLine`, waits for the key after
// `keys`.
ExpectedMoment momentAfter(const std::string& commandLine,
                           const std::function<void(ScriptedFrontEnd&)>& keys);

// The text cursor as the window draws it: the two lowest pixel rows of its
// cell in the colour of the text.
void drawCursor(Picture& picture, const TextScreen& screen);

} // namespace zelkora::testing
