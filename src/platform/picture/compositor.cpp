#include "platform/picture/compositor.h"

namespace zelkora {

namespace {

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The eight pixels of row y of the glyph a cell shows, the leftmost in the
// top bit of a byte. A double-byte character gives its lead cell the left
// half of its 16x16 bitmap and its trail cell the right half; half of a
// character without its other half shows a box.
struct CellGlyph {
    const GlyphBitmap* bitmap;
    int shift; // 8 for a single byte or the left half, 0 for the right half
    std::uint8_t row(int y) const { return static_cast<std::uint8_t>(bitmap->rows[y] >> shift); }
};

CellGlyph glyphOf(const TextScreen& screen, const Font& font, int row, int column) {
    static const GlyphBitmap wideBox = Font::box(16);
    const Cell& c = screen.cell(row, column);
    switch (c.part) {
    case CellPart::Single:
        return {&font.single(c.byte), 8};
    case CellPart::Lead:
        if (column < TextScreen::columns && screen.cell(row, column + 1).part == CellPart::Trail)
            return {&font.pair(c.byte, screen.cell(row, column + 1).byte), 8};
        return {&wideBox, 8};
    case CellPart::Trail:
        if (column > 1 && screen.cell(row, column - 1).part == CellPart::Lead)
            return {&font.pair(screen.cell(row, column - 1).byte, c.byte), 0};
        return {&wideBox, 0};
    }
    return {&wideBox, 8};
}

void composeCell(Picture& picture, const TextScreen& screen, const GraphicsPlane& plane,
                 const Font& font, BlinkPhase phase, int row, int column) {
    const Cell& c = screen.cell(row, column);
    CellGlyph glyph = glyphOf(screen, font, row, column);
    bool hidden = colourBlink(c.colour) && phase == BlinkPhase::Hidden;
    std::uint8_t flipBits = colourReverse(c.colour) ? 0xFF : 0x00;
    auto ink = static_cast<std::uint8_t>(colourBase(c.colour));
    int left = (column - 1) * cellWidth;
    int top = (row - 1) * cellHeight;
    for (int y = 0; y < cellHeight; ++y) {
        // Hidden blinking text, reverse video too, lets the graphics show.
        std::uint8_t bits = hidden ? 0 : static_cast<std::uint8_t>(glyph.row(y) ^ flipBits);
        std::uint8_t* out = &picture.at(left, top + y);
        for (int x = 0; x < cellWidth; ++x)
            out[x] = (bits & (0x80 >> x)) != 0 ? ink : plane.pixel(left + x, top + y);
    }
}

} // namespace

BlinkPhase blinkPhaseAt(std::chrono::steady_clock::duration sinceStart) {
    auto halves = sinceStart / blinkHalfPeriod;
    return halves % 2 == 0 ? BlinkPhase::Shown : BlinkPhase::Hidden;
}

std::chrono::steady_clock::duration
untilBlinkChange(std::chrono::steady_clock::duration sinceStart) {
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(blinkHalfPeriod);
    return period - sinceStart % period;
}

void composePicture(Picture& picture, const TextScreen& screen, const GraphicsPlane& plane,
                    const Font& font, BlinkPhase phase) {
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column)
            composeCell(picture, screen, plane, font, phase, row, column);
}

bool Compositor::update(const TextScreen& screen, const GraphicsPlane& plane, BlinkPhase phase) {
    bool all = !composed_ || plane.generation() != planeGeneration_;
    bool textChanged = screen.generation() != screenGeneration_;
    bool phaseTurned = phase != phase_;
    if (!all && !textChanged && !(phaseTurned && blinking_)) {
        phase_ = phase;
        return false;
    }
    constexpr int columns = TextScreen::columns;
    std::array<bool, TextScreen::rows * columns> changed{};
    for (int i = 0; i < TextScreen::rows * columns; ++i) {
        const Cell& c = screen.cell(i / columns + 1, i % columns + 1);
        changed[i] = all || c != shown_[i] || (phaseTurned && colourBlink(c.colour));
    }
    bool any = false;
    blinking_ = false;
    for (int i = 0; i < TextScreen::rows * columns; ++i) {
        int row = i / columns + 1;
        int column = i % columns + 1;
        const Cell& c = screen.cell(row, column);
        blinking_ = blinking_ || colourBlink(c.colour);
        // The glyph of one half of a character depends on the other half.
        bool partnerChanged = (c.part == CellPart::Lead && column < columns && changed[i + 1]) ||
                              (c.part == CellPart::Trail && column > 1 && changed[i - 1]);
        if (changed[i] || partnerChanged) {
            composeCell(picture_, screen, plane, font_, phase, row, column);
            any = true;
        }
        shown_[i] = c;
    }
    composed_ = true;
    screenGeneration_ = screen.generation();
    planeGeneration_ = plane.generation();
    phase_ = phase;
    return any;
}

} // namespace zelkora
