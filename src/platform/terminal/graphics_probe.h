// What a terminal can show besides text, found out at start with the other
// questions the front end asks: the kitty graphics protocol, sixel, and the
// size of a cell in pixels.
#pragma once

#include "platform/machine/key_decoder.h"

#include <string_view>

namespace zelkora {

enum class GraphicsMode { Braille, Kitty, Sixel };

struct GraphicsAnswers {
    bool kitty = false;
    bool sixel = false;
    int cellWidth = 0, cellHeight = 0;     // CSI 16 t
    int windowWidth = 0, windowHeight = 0; // CSI 14 t
    // The device attributes answer last of all the questions: once they are
    // in, every answer that will come has come.
    bool complete = false;
};

// The questions, sent before the primary device attributes request that
// closes the round trip.
inline constexpr std::string_view graphicsQuestions =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t";
inline constexpr std::string_view attributesQuestion = "\x1b[c";

// Takes one answer into what is known; other inputs are left alone.
void noteGraphicsAnswer(GraphicsAnswers& answers, const TerminalInput& input);

struct CellPixels {
    int width = 0, height = 0;
    bool known() const { return width > 0 && height > 0; }
};
// From the cell size the terminal gave, or its text area divided by its cells.
CellPixels cellPixels(const GraphicsAnswers& answers, int columns, int rows);

// `requested` is "auto", "kitty", "sixel" or "braille". Auto takes kitty
// before sixel, and braille inside a terminal multiplexer (which passes
// neither protocol through).
GraphicsMode chooseGraphics(std::string_view requested, const GraphicsAnswers& answers,
                            bool insideMultiplexer);

} // namespace zelkora
