// What a terminal can show besides text, found out at start with the other
// questions the front end asks: the kitty graphics protocol, sixel, the size
// of a cell in pixels and the largest sixel image it takes. Every number a
// terminal gives is taken only where it is plausible.
#pragma once

#include "platform/machine/key_decoder.h"

#include <string_view>

namespace zelkora {

// None shows no graphics at all: the text alone.
enum class GraphicsMode { None, Braille, Kitty, Sixel };

struct GraphicsAnswers {
    bool kitty = false;
    bool sixel = false;
    int cellWidth = 0, cellHeight = 0;     // CSI 16 t
    int windowWidth = 0, windowHeight = 0; // CSI 14 t
    int sixelWidth = 0, sixelHeight = 0;   // XTSMGRAPHICS: the largest sixel image now
    // The device attributes answer last of all the questions: once they are
    // in, every answer that will come has come.
    bool complete = false;
};

// The questions, sent before the primary device attributes request that
// closes the round trip.
inline constexpr std::string_view graphicsQuestions =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[?2;1;0S";
inline constexpr std::string_view attributesQuestion = "\x1b[c";

// Takes one answer into what is known; other inputs are left alone.
void noteGraphicsAnswer(GraphicsAnswers& answers, const TerminalInput& input);

struct PixelSize {
    int width = 0, height = 0;
    bool known() const { return width > 0 && height > 0; }
    bool operator==(const PixelSize&) const = default;
};
using CellPixels = PixelSize;

// A cell of a real terminal's font is at least this small and at most this
// large in either direction, and its whole text area this large.
inline constexpr int smallestCell = 4;
inline constexpr int largestCell = 256;
inline constexpr int largestTextArea = 8192;

// The size of a cell: the one the terminal gave, or its text area divided
// by its `columns` and `rows`; nothing where neither is plausible.
CellPixels cellPixels(const GraphicsAnswers& answers, int columns, int rows);
// The text area of `columns` x `rows` cells in pixels: from the cell size,
// else from the size the terminal's window reports (TIOCGWINSZ); nothing
// where neither is known and plausible.
PixelSize textArea(CellPixels cell, int columns, int rows, PixelSize reported);

// `requested` is "auto", "kitty", "sixel", "braille" or "none". Auto takes
// kitty before sixel, and braille inside a terminal multiplexer (which
// passes neither protocol through).
GraphicsMode chooseGraphics(std::string_view requested, const GraphicsAnswers& answers,
                            bool insideMultiplexer);

// The terminal's answers to the start questions are told apart from keys
// however late they come. Most answers look like no key at all; the cursor
// position answer looks like F3 with a modifier, so the one that is still
// owed is taken as the answer.
class StartAnswers {
  public:
    // The questions went out: one cursor position answer is owed.
    void asked() { cursorOwed_ = true; }
    // Whether `input` is an answer to a start question, and so no key.
    bool isAnswer(const TerminalInput& input);

  private:
    bool cursorOwed_ = false;
};

} // namespace zelkora
