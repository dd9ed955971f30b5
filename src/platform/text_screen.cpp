#include "platform/text_screen.h"

#include "platform/sjis.h"

#include <algorithm>

namespace zelkora {

void TextScreen::locate(int row, int column) {
    row_ = std::clamp(row, 1, rows);
    column_ = std::clamp(column, 1, columns);
}

void TextScreen::clear() {
    cells_.fill(Cell{});
    row_ = 1;
    column_ = 1;
    ++generation_;
}

void TextScreen::scrollUp() {
    std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), Cell{});
    ++generation_;
}

void TextScreen::newLine() {
    column_ = 1;
    if (row_ == rows)
        scrollUp();
    else
        ++row_;
}

void TextScreen::wrapIfPending() {
    if (column_ > columns) newLine();
}

// Overwriting one half of a double-byte character leaves its other half as a
// blank, so the grid never holds half a character.
void TextScreen::releaseCell(int column) {
    Cell& c = cells_[index(row_, column)];
    if (c.part == CellPart::Lead && column < columns)
        cells_[index(row_, column + 1)] = Cell{' ', c.colour, CellPart::Single};
    if (c.part == CellPart::Trail && column > 1)
        cells_[index(row_, column - 1)] = Cell{' ', c.colour, CellPart::Single};
}

void TextScreen::put(int column, std::uint8_t byte, CellPart part) {
    releaseCell(column);
    cells_[index(row_, column)] = Cell{byte, static_cast<std::uint8_t>(colour_), part};
}

void TextScreen::print(std::string_view text, bool lineEnd) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = charLength(text, i);
        wrapIfPending();
        if (len == 2 && column_ == columns) {
            newLine();
        }
        if (len == 2) {
            put(column_, static_cast<std::uint8_t>(text[i]), CellPart::Lead);
            put(column_ + 1, static_cast<std::uint8_t>(text[i + 1]), CellPart::Trail);
        } else {
            put(column_, static_cast<std::uint8_t>(text[i]), CellPart::Single);
        }
        column_ += static_cast<int>(len);
        i += len;
    }
    ++generation_;
    if (lineEnd) newLine();
}

void TextScreen::nextPrintZone() {
    int next = ((column_ - 1) / printZone + 1) * printZone + 1;
    if (next > columns)
        newLine();
    else
        column_ = next;
}

} // namespace zelkora
