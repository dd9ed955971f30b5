// Turns the screen model into the bytes that bring a terminal from the frame
// it shows to the new one: only changed cells are sent, with the fewest
// cursor moves and attribute changes, so nothing flickers.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_screen.h"
#include "platform/terminal/braille.h"
#include "platform/text/cp932_glyphs.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

struct RendererOptions {
    // The terminal draws East Asian Ambiguous characters one column wide.
    // When false (or not known) every such character is drawn so that the
    // grid holds either way.
    bool ambiguousNarrow = false;
    // The terminal holds back drawing between CSI ? 2026 h and l.
    bool synchronizedOutput = false;
    // The graphics plane is shown by the terminal itself under the text (the
    // kitty graphics protocol): blanks stay blank and cells take the
    // terminal's default background, which the plane's image covers.
    bool planeUnderText = false;
    // The text takes the eight digital colours exactly (24-bit SGR), as the
    // pixels beside it do, rather than the terminal's own eight.
    bool exactColours = false;
    // Nothing of the graphics plane is shown: the text alone.
    bool withoutGraphics = false;
};

struct CursorRequest {
    bool visible = false;
    int row = 1;
    int column = 1;
    bool operator==(const CursorRequest&) const = default;
};

class TerminalRenderer {
  public:
    explicit TerminalRenderer(RendererOptions options = {}) : options_(options) {}

    // The bytes for the next frame; empty when nothing changed. `images`
    // go out in the same frame after the text (so that a clear of the
    // terminal does not take them away), with the cursor where it was.
    std::string render(const TextScreen& screen, const GraphicsPlane& plane, CursorRequest cursor,
                       std::string_view images = {});
    // The terminal shows something else now (start, resize, resume, Ctrl+L,
    // a message): the next frame clears it and draws every cell.
    void invalidate();
    // What the terminal was found to do: the next frame is composed and
    // drawn whole.
    void setOptions(RendererOptions options) {
        options_ = options;
        screen_ = nullptr;
        invalidate();
    }
    const RendererOptions& options() const { return options_; }

    // What one terminal column shows. A two-column character is held in both
    // of its columns, so a change of either half redraws the whole.
    struct Shown {
        enum class Kind : std::uint8_t { Blank, Narrow, Lead, Trail, Braille };
        Kind kind = Kind::Blank;
        // console colour: base, +8 reverse, +16 blink; +32 faint (braille
        // between the words of a line)
        std::uint8_t attribute = 7;
        std::uint16_t code = 0; // the CP932 byte(s) or the braille dots
        // The second column of a character the terminal may draw one column
        // wide: the graphics behind it, shown where the character leaves it.
        std::uint8_t behindDots = 0;
        std::uint8_t behindColour = 0;
        bool operator==(const Shown&) const = default;
    };

  private:
    static constexpr int rows = TextScreen::rows;
    static constexpr int columns = TextScreen::columns;
    using Frame = std::array<Shown, rows * columns>;
    static int at(int row, int column) { return (row - 1) * columns + (column - 1); }

    using Rows = std::bitset<rows>;
    bool compose(const TextScreen& screen, const GraphicsPlane& plane);
    bool sameText(const TextScreen& screen, int row) const;
    void composeRow(const TextScreen& screen, int row);
    void fadeBrailleWithinText(int row);
    Rows updateBraille(const GraphicsPlane& plane);
    void clearAll();
    bool sameRow(int row) const;
    void drawRow(int row);
    void drawCell(int row, int column);
    void drawBlankRun(int row, int column, int length);
    void moveTo(int row, int column);
    void setAttribute(std::uint8_t attribute);
    void setExactAttribute(std::uint8_t attribute, bool reset);
    void putGlyph(std::string_view utf8, int width);
    void putBehind(const Shown& trail);
    std::string_view narrowGlyph(const Shown& cell);
    void placeCursor(CursorRequest cursor);

    RendererOptions options_;
    Cp932Glyphs glyphs_;
    Frame next_{};
    Frame last_{};
    bool lastValid_ = false;

    std::array<BrailleCell, rows * columns> braille_{};
    PlaneChanges brailleChanges_;
    // The text each row was last composed from.
    std::array<Cell, rows * columns> composedText_;
    const TextScreen* screen_ = nullptr;
    std::uint64_t screenGeneration_ = 0;

    // What the terminal is known to be in; nothing where it is not known.
    std::optional<int> cursorRow_, cursorColumn_;
    std::optional<std::uint8_t> attribute_;
    std::optional<bool> cursorVisible_;
    std::string out_;
};

} // namespace zelkora
