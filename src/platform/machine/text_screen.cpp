#include "platform/machine/text_screen.h"

#include "platform/text/sjis.h"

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

// Single-byte characters side by side on one row: only a double-byte
// character under either end of the run can lose its other half outside it.
void TextScreen::putRun(std::string_view bytes) {
    const int last = column_ + static_cast<int>(bytes.size()) - 1;
    releaseCell(column_);
    if (last != column_) releaseCell(last);
    Cell* cell = &cells_[index(row_, column_)];
    for (char byte : bytes)
        *cell++ = Cell{static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(colour_),
                       CellPart::Single};
    column_ = last + 1;
}

// The single-byte characters at `at`, as many as the row still holds.
std::size_t TextScreen::singleByteRun(std::string_view text, std::size_t at) const {
    const std::size_t end =
        std::min(text.size(), at + static_cast<std::size_t>(columns - column_ + 1));
    std::size_t i = at;
    while (i < end &&
           (!isLeadByte(static_cast<unsigned char>(text[i])) || charLength(text, i) == 1))
        ++i;
    return i - at;
}

void TextScreen::print(std::string_view text, bool lineEnd) {
    for (std::size_t i = 0; i < text.size();) {
        wrapIfPending();
        if (std::size_t run = singleByteRun(text, i)) {
            putRun(text.substr(i, run));
            i += run;
            continue;
        }
        if (column_ == columns) newLine();
        put(column_, static_cast<std::uint8_t>(text[i]), CellPart::Lead);
        put(column_ + 1, static_cast<std::uint8_t>(text[i + 1]), CellPart::Trail);
        column_ += 2;
        i += 2;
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
