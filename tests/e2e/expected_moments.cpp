#include "e2e/expected_moments.h"

#include "platform/picture/cell_composition.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/text_cursor.h"
#include "platform/text/text_encoding.h"

namespace zelkora::testing {
namespace {

// Whether a character takes two columns in every terminal (East Asian Wide
// and Fullwidth); the others a terminal may draw one column wide.
bool wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

char32_t codePoint(const std::string& utf8) {
    auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (utf8.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return b(0);
}

} // namespace

void drawCursor(Picture& picture, const TextScreen& screen) {
    drawTextCursor(picture, textCursorOf(screen, true));
}

ExpectedMoment momentAfter(const std::string& commandLine,
                           const std::function<void(ScriptedFrontEnd&)>& keys) {
    GameHarness game;
    game.machine.commandLine = commandLine;
    ExpectedMoment moment;
    moment.pictures.resize(2);
    keys(game.keys);
    game.keys.check([&] {
        static const Font font = Font::installed();
        moment.screen = game.machine.screen;
        moment.plane = game.machine.plane;
        moment.cursorShown = game.keys.cursorShown;
        for (BlinkPhase phase : {BlinkPhase::Shown, BlinkPhase::Hidden}) {
            Picture& p = moment.pictures[phase == BlinkPhase::Shown ? 0 : 1];
            composePicture(p, game.machine.screen, game.machine.plane, font, phase);
        }
    });
    game.keys.press();
    game.runProgram();
    return moment;
}

std::vector<Picture> ExpectedMoment::withCursor() const {
    std::vector<Picture> drawn = pictures;
    if (cursorShown)
        for (Picture& p : drawn)
            drawCursor(p, screen);
    return drawn;
}

std::vector<std::string> ExpectedMoment::narrowRows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string text;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (cell.part != CellPart::Lead || column == TextScreen::columns) {
                text += cell.part == CellPart::Single
                            ? cp932ToUtf8(std::string(1, static_cast<char>(cell.byte)))
                            : " ";
                continue;
            }
            const char pair[2] = {static_cast<char>(cell.byte),
                                  static_cast<char>(screen.cell(row, column + 1).byte)};
            std::string glyph = cp932ToUtf8(std::string_view(pair, 2));
            // A full-width blank is two blanks where the graphics show.
            if (glyph == "\u3000" && !colourReverse(cell.colour))
                glyph = "  ";
            else if (!wide(codePoint(glyph)))
                glyph += ' ';
            text += glyph;
            ++column;
        }
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

} // namespace zelkora::testing
