#include "platform/terminal/graphics_probe.h"

#include <cstdint>

namespace zelkora {
namespace {

bool plausibleCell(int width, int height) {
    return width >= smallestCell && width <= largestCell && height >= smallestCell &&
           height <= largestCell;
}

// Whether `cell` x the cells fits a text area a screen can hold; counted in
// 64 bits, so no answer can overflow it.
bool plausibleArea(CellPixels cell, int columns, int rows) {
    return std::int64_t{cell.width} * columns <= largestTextArea &&
           std::int64_t{cell.height} * rows <= largestTextArea;
}

} // namespace

void noteGraphicsAnswer(GraphicsAnswers& answers, const TerminalInput& input) {
    switch (input.kind) {
    case TerminalInput::Kind::GraphicsReply:
        answers.kitty = answers.kitty || input.first == 1;
        break;
    case TerminalInput::Kind::Attributes:
        answers.sixel = input.first == 1;
        answers.complete = true;
        break;
    case TerminalInput::Kind::CellPixels:
        answers.cellHeight = input.first;
        answers.cellWidth = input.second;
        break;
    case TerminalInput::Kind::WindowPixels:
        answers.windowHeight = input.first;
        answers.windowWidth = input.second;
        break;
    case TerminalInput::Kind::SixelLimit:
        answers.sixelWidth = input.first;
        answers.sixelHeight = input.second;
        break;
    default:
        break;
    }
}

CellPixels cellPixels(const GraphicsAnswers& answers, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return {};
    const CellPixels given{answers.cellWidth, answers.cellHeight};
    if (plausibleCell(given.width, given.height) && plausibleArea(given, columns, rows))
        return given;
    if (answers.windowWidth > 0 && answers.windowHeight > 0 &&
        answers.windowWidth <= largestTextArea && answers.windowHeight <= largestTextArea) {
        const CellPixels divided{answers.windowWidth / columns, answers.windowHeight / rows};
        if (plausibleCell(divided.width, divided.height)) return divided;
    }
    return {};
}

PixelSize textArea(CellPixels cell, int columns, int rows, PixelSize reported) {
    if (columns <= 0 || rows <= 0) return {};
    if (plausibleCell(cell.width, cell.height) && plausibleArea(cell, columns, rows))
        return {cell.width * columns, cell.height * rows};
    if (reported.width > 0 && reported.height > 0 && reported.width <= largestTextArea &&
        reported.height <= largestTextArea &&
        plausibleCell(reported.width / columns, reported.height / rows))
        return reported;
    return {};
}

GraphicsMode chooseGraphics(std::string_view requested, const GraphicsAnswers& answers,
                            bool insideMultiplexer) {
    if (requested == "none") return GraphicsMode::None;
    if (requested == "kitty") return GraphicsMode::Kitty;
    if (requested == "sixel") return GraphicsMode::Sixel;
    if (requested != "auto" || insideMultiplexer) return GraphicsMode::Braille;
    if (answers.kitty) return GraphicsMode::Kitty;
    if (answers.sixel) return GraphicsMode::Sixel;
    return GraphicsMode::Braille;
}

bool StartAnswers::isAnswer(const TerminalInput& input) {
    switch (input.kind) {
    case TerminalInput::Kind::CursorPosition:
        if (!cursorOwed_) return false;
        cursorOwed_ = false;
        return true;
    case TerminalInput::Kind::ModeReport:
    case TerminalInput::Kind::GraphicsReply:
    case TerminalInput::Kind::Attributes:
    case TerminalInput::Kind::CellPixels:
    case TerminalInput::Kind::WindowPixels:
    case TerminalInput::Kind::SixelLimit:
        return true;
    default:
        return false;
    }
}

} // namespace zelkora
