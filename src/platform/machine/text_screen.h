// The 80x25 text screen of the machine: one CP932 byte and one console colour
// per cell, a cursor, and print semantics of a BASIC print statement.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkora {

// Console colour: base 0..7 (black, blue, red, magenta, green, cyan, yellow,
// white), +8 reverse video, +16 blinking.
using Colour = std::int16_t;
constexpr int colourBase(Colour c) {
    return c & 7;
}
constexpr bool colourReverse(Colour c) {
    return (c & 8) != 0;
}
constexpr bool colourBlink(Colour c) {
    return (c & 16) != 0;
}

// Which part of a character a cell holds.
enum class CellPart : std::uint8_t { Single, Lead, Trail };

struct Cell {
    std::uint8_t byte = ' ';
    std::uint8_t colour = 7;
    CellPart part = CellPart::Single;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    static constexpr int printZone = 14;

    TextScreen() { clear(); }

    // Rows and columns count from 1.
    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    int cursorRow() const { return row_; }
    // 1..80, or 81 right after the last column was written (the wrap happens
    // with the next character, so filling row 25 to the end does not scroll).
    int cursorColumn() const { return column_; }
    Colour colour() const { return colour_; }

    void setColour(Colour c) { colour_ = static_cast<Colour>(c & 31); }
    // Positions outside the screen are brought to its edge.
    void locate(int row, int column);
    // Prints CP932 text at the cursor; a double-byte character that would
    // start in column 80 goes to the next row. With lineEnd the cursor then
    // goes to column 1 of the next row. Printing below row 25 scrolls.
    void print(std::string_view text, bool lineEnd = false);
    void newLine();
    // Moves to the start of the next 14-column print zone (a comma in a print
    // statement); past the last zone, to the next row.
    void nextPrintZone();
    void clear();
    void scrollUp();
    // Brings back a screen saved before: its cells, cursor and colour.
    void restore(const TextScreen& saved) {
        const std::uint64_t generation = generation_;
        *this = saved;
        generation_ = generation + 1;
    }

    // Everything that changes what is shown counts up this number, so a front
    // end can tell a changed screen without comparing it.
    std::uint64_t generation() const { return generation_; }

  private:
    static int index(int row, int column) { return (row - 1) * columns + (column - 1); }
    void put(int column, std::uint8_t byte, CellPart part);
    void putRun(std::string_view bytes);
    std::size_t singleByteRun(std::string_view text, std::size_t at) const;
    void releaseCell(int column);
    void wrapIfPending();

    std::array<Cell, rows * columns> cells_{};
    int row_ = 1;
    int column_ = 1;
    Colour colour_ = 7;
    std::uint64_t generation_ = 0;
};

} // namespace zelkora
