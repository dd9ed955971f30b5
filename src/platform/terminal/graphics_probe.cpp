#include "platform/terminal/graphics_probe.h"

namespace zelkora {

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
    default:
        break;
    }
}

CellPixels cellPixels(const GraphicsAnswers& answers, int columns, int rows) {
    if (answers.cellWidth > 0 && answers.cellHeight > 0)
        return {answers.cellWidth, answers.cellHeight};
    if (answers.windowWidth > 0 && answers.windowHeight > 0 && columns > 0 && rows > 0)
        return {answers.windowWidth / columns, answers.windowHeight / rows};
    return {};
}

GraphicsMode chooseGraphics(std::string_view requested, const GraphicsAnswers& answers,
                            bool insideMultiplexer) {
    if (requested == "kitty") return GraphicsMode::Kitty;
    if (requested == "sixel") return GraphicsMode::Sixel;
    if (requested != "auto" || insideMultiplexer) return GraphicsMode::Braille;
    if (answers.kitty) return GraphicsMode::Kitty;
    if (answers.sixel) return GraphicsMode::Sixel;
    return GraphicsMode::Braille;
}

} // namespace zelkora
