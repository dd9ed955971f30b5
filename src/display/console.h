// The console helpers: the only way the game reaches the text screen, the
// graphics plane and the keyboard.
#pragma once

#include "state/context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

// Colours.
void setColour(Context& ctx, Colour c);
void setDefaultColour(Context& ctx);
Colour blinkColour(const Context& ctx, Colour c);
Colour reverseColour(const Context& ctx, Colour c);
Colour cardColour(const Context& ctx, int player, int slot);

// Clearing.
void clearScreen(Context& ctx);
void clearGraphics(Context& ctx);
void clearTextScreen(Context& ctx);
void closeAllFiles(Context& ctx);

// Plain printing at the console cursor.
void locate(Context& ctx, int row, int column);
void printText(Context& ctx, std::string_view text);
void printLine(Context& ctx, std::string_view text = {});
void nextPrintZone(Context& ctx);
int cursorRow(const Context& ctx);
int cursorColumn(const Context& ctx);

// Keys.
void flushKeys(Context& ctx);
void waitForKey(Context& ctx);
// A step boundary: a pending Ctrl+C is handled here.
void takeInterrupt(Context& ctx);
// While one lives, the key waits are those of pages the person asked for
// (the rules, the score, the memory report, the command line's help): they
// are the person's to end when they have read the page.
class PagesAskedFor {
  public:
    explicit PagesAskedFor(Context& ctx) : machine_(ctx.machine), was_(machine_.readingPages()) {
        machine_.setReadingPages(true);
    }
    ~PagesAskedFor() { machine_.setReadingPages(was_); }
    PagesAskedFor(const PagesAskedFor&) = delete;
    PagesAskedFor& operator=(const PagesAskedFor&) = delete;

  private:
    Machine& machine_;
    bool was_;
};

// Prompts. inputNumber and inputText print "? " and read a line; a Ctrl+C
// typed in the line is handled and, after a "no", the prompt asks again.
// inputNumber: empty is 0, a decimal is rounded halves to even, anything that
// is not a number in the 16-bit range is refused and asked again.
std::int16_t inputNumber(Context& ctx);
// Blanks removed at both ends.
std::string inputText(Context& ctx);
// One line with no step boundary around it, for the interruption question
// itself: nothing when a Ctrl+C ended the line (that Ctrl+C is dropped). With
// a `lastColumn`, the line holds no character past that screen column.
std::optional<std::string> inputLineOnce(Context& ctx, int lastColumn = 0);
// The number a number prompt takes from a typed line, or nothing when the
// entry is refused and the prompt asks again.
std::optional<std::int16_t> numberEntry(std::string_view line);

// Graphics, in console colours (the base colour is drawn).
void drawLine(Context& ctx, int x1, int y1, int x2, int y2, Colour c,
              std::uint16_t pattern = 0xFFFF);
void drawBox(Context& ctx, int x1, int y1, int x2, int y2, Colour c);
void drawFilledBox(Context& ctx, int x1, int y1, int x2, int y2, Colour c);
void drawCircle(Context& ctx, int cx, int cy, int radius, Colour c);
void drawPoint(Context& ctx, int x, int y, Colour c);

// The hidden memory test of the card prompt.
void memoryTest(Context& ctx);

} // namespace zelkora
