#include "platform/terminal/terminal_renderer.h"

#include "platform/picture/cell_composition.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zelkora {
namespace {

// The console colour numbers count blue, red, green as bits 0, 1, 2; the
// terminal's colour numbers count red, green, blue.
constexpr char ansiColour[8] = {'0', '4', '1', '5', '2', '6', '3', '7'};
constexpr std::uint8_t plainAttribute = 7;
constexpr std::uint8_t faint = 32;

bool isFaint(std::uint8_t attribute) {
    return (attribute & faint) != 0;
}

bool isAsciiText(std::uint16_t byte) {
    return byte >= 0x20 && byte < 0x7F;
}

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

// The SGR parameters of the digital colours in 24 bits (each part 0 or 255,
// as `digitalColours`), for the text and for the background.
constexpr std::string_view exactText[8] = {"38;2;0;0;0",     "38;2;0;0;255",    "38;2;255;0;0",
                                           "38;2;255;0;255", "38;2;0;255;0",    "38;2;0;255;255",
                                           "38;2;255;255;0", "38;2;255;255;255"};
constexpr std::string_view exactBackground[8] = {
    "48;2;0;0;0",   "48;2;0;0;255",   "48;2;255;0;0",   "48;2;255;0;255",
    "48;2;0;255;0", "48;2;0;255;255", "48;2;255;255;0", "48;2;255;255;255"};

} // namespace

void TerminalRenderer::invalidate() {
    lastValid_ = false;
    cursorRow_.reset();
    cursorColumn_.reset();
    attribute_.reset();
    cursorVisible_.reset();
}

// Only the cells whose pixels were written are read again. The rows where
// any shows other dots now: a chart drawn again as it was changes none.
TerminalRenderer::Rows TerminalRenderer::updateBraille(const GraphicsPlane& plane) {
    Rows changed;
    if (options_.planeUnderText) return changed;
    CellMap written = brailleChanges_.take(plane);
    if (written.none()) return changed;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column) {
            if (!written.test(row, column)) continue;
            const BrailleCell cell = brailleCell(plane, row, column);
            if (cell != braille_[at(row, column)]) changed.set(static_cast<std::size_t>(row - 1));
            braille_[at(row, column)] = cell;
        }
    return changed;
}

void TerminalRenderer::composeRow(const TextScreen& screen, int row) {
    using Kind = Shown::Kind;
    for (int column = 1; column <= columns; ++column) {
        Shown& shown = next_[at(row, column)];
        VisibleCell v = composeCell(screen, row, column);
        if (v.showsGraphics && (options_.planeUnderText || options_.withoutGraphics)) {
            shown = Shown{};
            continue;
        }
        if (v.showsGraphics) {
            const BrailleCell& b = braille_[at(row, column)];
            shown = b.dots ? Shown{Kind::Braille, b.colour, b.dots} : Shown{};
            continue;
        }
        const Cell& c = v.text;
        if (c.part == CellPart::Single) {
            shown = Shown{Kind::Narrow, c.colour, c.byte};
            continue;
        }
        // Half a character is a replacement, as is a pair that is no character.
        const Cell* trail = column < columns ? &screen.cell(row, column + 1) : nullptr;
        const GlyphWidth width = c.part == CellPart::Lead && trail && trail->part == CellPart::Trail
                                     ? glyphs_.pair(c.byte, trail->byte).width
                                     : GlyphWidth::Invalid;
        if (width != GlyphWidth::Invalid) {
            auto code = static_cast<std::uint16_t>(c.byte << 8 | trail->byte);
            shown = Shown{Kind::Lead, c.colour, code};
            Shown second{Kind::Trail, c.colour, code};
            if (width != GlyphWidth::Wide && !colourReverse(c.colour) &&
                !options_.withoutGraphics) {
                const BrailleCell& b = braille_[at(row, column + 1)];
                second.behindDots = b.dots;
                // Within a character it reads as text would: faint.
                second.behindColour = b.dots ? static_cast<std::uint8_t>(b.colour | faint) : 0;
            }
            next_[at(row, column + 1)] = second;
            ++column;
            continue;
        }
        shown = Shown{Kind::Narrow, c.colour, 0};
    }
}

// Dots that show through the blanks of a line of text would read as
// letters ("PL.1⠁-89"): between the first and the last text of a row they
// are drawn faint, so the text reads first and the chart still shows. Away
// from text the braille keeps its full colour.
void TerminalRenderer::fadeBrailleWithinText(int row) {
    using Kind = Shown::Kind;
    auto isText = [&](int column) {
        Kind k = next_[at(row, column)].kind;
        return k == Kind::Narrow || k == Kind::Lead || k == Kind::Trail;
    };
    int first = 1, last = columns;
    while (first <= columns && !isText(first))
        ++first;
    while (last > first && !isText(last))
        --last;
    for (int column = first + 1; column < last; ++column) {
        Shown& s = next_[at(row, column)];
        if (s.kind == Kind::Braille) s.attribute |= faint;
    }
}

// False when neither the text nor the graphics changed since the last frame:
// the frame is then the one shown. Otherwise only the rows whose text or
// braille changed are composed again: a row is made of its own cells alone.
bool TerminalRenderer::compose(const TextScreen& screen, const GraphicsPlane& plane) {
    const Rows brailleChanged = updateBraille(plane);
    const bool otherScreen = screen_ != &screen;
    const bool screenChanged = otherScreen || screenGeneration_ != screen.generation();
    screen_ = &screen;
    screenGeneration_ = screen.generation();
    if (brailleChanged.none() && !screenChanged && lastValid_) return false;
    for (int row = 1; row <= rows; ++row) {
        const bool textChanged = otherScreen || !sameText(screen, row);
        if (!textChanged && !brailleChanged.test(static_cast<std::size_t>(row - 1))) continue;
        std::copy_n(&screen.cell(row, 1), columns, &composedText_[at(row, 1)]);
        composeRow(screen, row);
        fadeBrailleWithinText(row);
    }
    return true;
}

bool TerminalRenderer::sameText(const TextScreen& screen, int row) const {
    return std::equal(&composedText_[at(row, 1)], &composedText_[at(row, 1)] + columns,
                      &screen.cell(row, 1));
}

std::string TerminalRenderer::render(const TextScreen& screen, const GraphicsPlane& plane,
                                     CursorRequest cursor, std::string_view images) {
    out_.clear();
    if (compose(screen, plane)) {
        if (!lastValid_) clearAll();
        for (int row = 1; row <= rows; ++row)
            if (!sameRow(row)) drawRow(row);
        last_ = next_;
    }
    out_ += images;
    // A visible cursor would run along with the drawing.
    if (!out_.empty() && cursorVisible_.value_or(true)) {
        out_.insert(0, "\x1b[?25l");
        cursorVisible_ = false;
    }
    placeCursor(cursor);
    if (!out_.empty() && options_.synchronizedOutput) out_ = "\x1b[?2026h" + out_ + "\x1b[?2026l";
    return std::move(out_);
}

// The game's 80x25 area gets the black background of the original screen;
// the rest of a larger terminal keeps its own.
void TerminalRenderer::clearAll() {
    out_ += "\x1b[0m\x1b[H\x1b[2J";
    cursorRow_ = 1;
    cursorColumn_ = 1;
    attribute_.reset();
    setAttribute(plainAttribute);
    for (int row = 1; row <= rows; ++row) {
        moveTo(row, 1);
        out_ += "\x1b[80X";
    }
    last_.fill(Shown{});
    lastValid_ = true;
}

bool TerminalRenderer::sameRow(int row) const {
    static_assert(std::has_unique_object_representations_v<Shown>);
    return std::memcmp(&next_[at(row, 1)], &last_[at(row, 1)], sizeof(Shown) * columns) == 0;
}

void TerminalRenderer::drawRow(int row) {
    for (int column = 1; column <= columns;) {
        const Shown& shown = next_[at(row, column)];
        if (shown == last_[at(row, column)]) {
            ++column;
            continue;
        }
        if (shown.kind == Shown::Kind::Blank) {
            int length = 1;
            while (column + length <= columns && next_[at(row, column + length)] == Shown{} &&
                   last_[at(row, column + length)] != Shown{})
                ++length;
            drawBlankRun(row, column, length);
            column += length;
            continue;
        }
        if (shown.kind == Shown::Kind::Trail) // only after a lead that was drawn
            --column;
        drawCell(row, column);
        column += next_[at(row, column)].kind == Shown::Kind::Lead ? 2 : 1;
    }
}

// A long run of blanks is erased in place (the erased cells take the black
// background) rather than written out.
void TerminalRenderer::drawBlankRun(int row, int column, int length) {
    constexpr int shortestErase = 8;
    if (length < shortestErase) {
        for (int i = 0; i < length; ++i)
            drawCell(row, column + i);
        return;
    }
    moveTo(row, column);
    if (!attribute_ || colourReverse(static_cast<Colour>(*attribute_)))
        setAttribute(plainAttribute);
    out_ += "\x1b[";
    appendNumber(out_, length);
    out_ += 'X';
}

std::string_view TerminalRenderer::narrowGlyph(const Shown& cell) {
    const Glyph& g = glyphs_.single(static_cast<std::uint8_t>(cell.code));
    if (cell.code <= 0xFF && g.width == GlyphWidth::Narrow) return g.utf8();
    // U+FFFD is itself of ambiguous width: where that would be drawn two
    // columns wide, a question mark keeps the grid.
    return options_.ambiguousNarrow ? "\xEF\xBF\xBD" : "?";
}

void TerminalRenderer::drawCell(int row, int column) {
    const Shown& cell = next_[at(row, column)];
    moveTo(row, column);
    if (cell.kind == Shown::Kind::Blank) {
        // Any attribute without reverse video shows a blank as black.
        if (!attribute_ || colourReverse(static_cast<Colour>(*attribute_)))
            setAttribute(plainAttribute);
        putGlyph(" ", 1);
        return;
    }
    setAttribute(cell.attribute);
    if (cell.kind == Shown::Kind::Braille) {
        putGlyph(brailleGlyph(static_cast<std::uint8_t>(cell.code)), 1);
        return;
    }
    if (cell.kind == Shown::Kind::Narrow) {
        putGlyph(narrowGlyph(cell), 1);
        return;
    }
    const Glyph& g = glyphs_.pair(static_cast<std::uint8_t>(cell.code >> 8),
                                  static_cast<std::uint8_t>(cell.code & 0xFF));
    if (g.width == GlyphWidth::Wide) {
        putGlyph(g.utf8(), 2);
        return;
    }
    // A character the terminal may draw one column wide: the second column
    // shows what is behind it, and the next cell is placed by position.
    const Shown& trail = next_[at(row, column + 1)];
    if (options_.ambiguousNarrow) {
        out_ += g.utf8();
        putBehind(trail);
    } else {
        moveTo(row, column + 1);
        putBehind(trail);
        moveTo(row, column);
        setAttribute(cell.attribute);
        out_ += g.utf8();
    }
    cursorRow_.reset();
    cursorColumn_.reset();
}

// The graphics behind the second column of a character drawn one column
// wide, or a blank in the character's own attribute (a reversed character
// keeps its reversed cell).
void TerminalRenderer::putBehind(const Shown& trail) {
    if (trail.behindDots) {
        setAttribute(trail.behindColour);
        putGlyph(brailleGlyph(trail.behindDots), 1);
        return;
    }
    if (colourReverse(static_cast<Colour>(trail.attribute)))
        setAttribute(trail.attribute);
    else if (!attribute_ || colourReverse(static_cast<Colour>(*attribute_)))
        setAttribute(plainAttribute);
    putGlyph(" ", 1);
}

void TerminalRenderer::putGlyph(std::string_view utf8, int width) {
    out_ += utf8;
    *cursorColumn_ += width;
    // Past the last column the terminal holds a pending wrap: place anew.
    if (*cursorColumn_ > columns) {
        cursorRow_.reset();
        cursorColumn_.reset();
    }
}

void TerminalRenderer::moveTo(int row, int column) {
    if (cursorRow_ && *cursorRow_ == row) {
        int from = *cursorColumn_;
        if (column == from) return;
        if (column > from) {
            // Rewriting a few plain cells is cheaper than a cursor move.
            constexpr int longestRewrite = 3;
            bool rewrite = column - from <= longestRewrite && attribute_;
            for (int c = from; rewrite && c < column; ++c) {
                const Shown& s = next_[at(row, c)];
                rewrite = (s.kind == Shown::Kind::Blank && !colourReverse(*attribute_)) ||
                          (s.kind == Shown::Kind::Narrow && isAsciiText(s.code) &&
                           s.attribute == *attribute_);
            }
            if (rewrite) {
                for (int c = from; c < column; ++c) {
                    const Shown& s = next_[at(row, c)];
                    out_ += s.kind == Shown::Kind::Blank ? ' ' : static_cast<char>(s.code);
                }
            } else {
                out_ += "\x1b[";
                if (column - from > 1) appendNumber(out_, column - from);
                out_ += 'C';
            }
        } else if (column == 1) {
            out_ += '\r';
        } else if (from - column == 1) {
            out_ += '\b';
        } else {
            out_ += "\x1b[";
            appendNumber(out_, from - column);
            out_ += 'D';
        }
    } else if (cursorRow_ && row == *cursorRow_ + 1 && column == 1) {
        out_ += "\r\n";
    } else if (row == 1 && column == 1) {
        out_ += "\x1b[H";
    } else {
        out_ += "\x1b[";
        appendNumber(out_, row);
        out_ += ';';
        appendNumber(out_, column);
        out_ += 'H';
    }
    cursorRow_ = row;
    cursorColumn_ = column;
}

void TerminalRenderer::setAttribute(std::uint8_t attribute) {
    if (attribute_ && *attribute_ == attribute) return;
    auto c = static_cast<Colour>(attribute & ~faint);
    // Reverse video, blinking and faintness are switched off by starting
    // again from the plain attribute.
    const bool reset = !attribute_ ||
                       (colourReverse(static_cast<Colour>(*attribute_)) && !colourReverse(c)) ||
                       (colourBlink(static_cast<Colour>(*attribute_)) && !colourBlink(c)) ||
                       (isFaint(*attribute_) && !isFaint(attribute));
    if (options_.exactColours) return setExactAttribute(attribute, reset);
    std::string sgr;
    auto add = [&](std::string_view part) {
        if (!sgr.empty()) sgr += ';';
        sgr += part;
    };
    const char background = options_.planeUnderText ? '9' : '0';
    if (reset) {
        sgr = {'0', ';', '3', ansiColour[colourBase(c)], ';', '4', background};
        if (isFaint(attribute)) add("2");
        if (colourBlink(c)) add("5");
        if (colourReverse(c)) add("7");
    } else {
        auto was = static_cast<Colour>(*attribute_ & ~faint);
        if (colourBase(was) != colourBase(c)) add(std::string{'3', ansiColour[colourBase(c)]});
        if (isFaint(attribute) && !isFaint(*attribute_)) add("2");
        if (colourBlink(c) && !colourBlink(was)) add("5");
        if (colourReverse(c) && !colourReverse(was)) add("7");
    }
    out_ += "\x1b[" + sgr + "m";
    attribute_ = attribute;
}

// The colours as 24-bit SGR. Reverse video is the colour behind black text,
// given as such: the terminal's reverse would swap in its own background.
void TerminalRenderer::setExactAttribute(std::uint8_t attribute, bool reset) {
    auto c = static_cast<Colour>(attribute & ~faint);
    const std::string_view background = options_.planeUnderText ? "49" : exactBackground[0];
    std::string sgr;
    auto add = [&](std::string_view part) {
        if (!sgr.empty()) sgr += ';';
        sgr += part;
    };
    auto colours = [&] {
        if (colourReverse(c)) {
            add(exactText[0]);
            add(exactBackground[colourBase(c)]);
        } else {
            add(exactText[colourBase(c)]);
        }
    };
    if (reset) {
        add("0");
        colours();
        if (!colourReverse(c)) add(background);
        if (isFaint(attribute)) add("2");
        if (colourBlink(c)) add("5");
    } else {
        auto was = static_cast<Colour>(*attribute_ & ~faint);
        if (colourBase(was) != colourBase(c) || colourReverse(was) != colourReverse(c)) {
            if (colourReverse(c) && colourReverse(was))
                add(exactBackground[colourBase(c)]);
            else
                colours();
        }
        if (isFaint(attribute) && !isFaint(*attribute_)) add("2");
        if (colourBlink(c) && !colourBlink(was)) add("5");
    }
    out_ += "\x1b[" + sgr + "m";
    attribute_ = attribute;
}

void TerminalRenderer::placeCursor(CursorRequest cursor) {
    if (cursor.visible) {
        moveTo(std::clamp(cursor.row, 1, rows), std::clamp(cursor.column, 1, columns));
        if (cursorVisible_ != true) out_ += "\x1b[?25h";
        cursorVisible_ = true;
    } else if (cursorVisible_ != false) {
        out_ += "\x1b[?25l";
        cursorVisible_ = false;
    }
}

} // namespace zelkora
