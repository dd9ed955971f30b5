#include "session/command_line.h"

#include "display/text_format.h"
#include "display/title_screens.h"
#include "state/rounding.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zelkora {
namespace {

// Blanks, "-" and "/" only separate options; none of them can be the second
// byte of a double-byte character, so the text is cut byte by byte.
std::vector<std::string_view> optionPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(" -/", at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" -/", start);
        if (end == std::string_view::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        at = end;
    }
    return pieces;
}

// The number at the start of an option's argument, rounded as a whole number.
double leadingWholeNumber(std::string_view text) {
    return roundHalfEven(leadingNumber(text));
}

void raisePlayerCount(GameState& g, int player) {
    if (player > g.playerCount) g.playerCount = static_cast<Int>(player);
}

void nameCharacterFile(GameState& g, int player, std::string_view file) {
    PlayerRecord& slot = g.players[player];
    slot.kind = playerKind::computer;
    slot.characterFile = std::string(file);
    // A file that was not found stays given up for the rest of the run.
    if (slot.characterFileState != characterFileState::notFound)
        slot.characterFileState = characterFileState::named;
    raisePlayerCount(g, player);
}

void makeHumans(GameState& g, std::string_view players) {
    for (char c : players)
        if (c >= '1' && c <= '3') {
            g.players[c - '0'].kind = playerKind::human;
            raisePlayerCount(g, c - '0');
        }
}

void setPlayerCount(GameState& g, std::string_view argument) {
    double n = leadingWholeNumber(argument);
    if (n == 1 || n == 2 || n == 3) g.playerCount = static_cast<Int>(n);
}

void setThinking(GameState& g, std::string_view argument) {
    g.showComputerThinking = argument.empty() || leadingWholeNumber(argument) != 0 ? 1 : 0;
}

// The seed of "S": a whole number of digits only that fits the random source.
std::optional<std::uint32_t> seedOption(std::string_view argument) {
    if (argument.empty() || argument.size() > 10 ||
        argument.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    unsigned long long value = std::stoull(std::string(argument));
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

void applyCommandLine(Context& ctx) {
    GameState& g = ctx.state;
    g.playerCount = 0;
    for (std::string_view piece : optionPieces(ctx.machine.commandLine)) {
        std::string_view argument = piece.substr(1);
        switch (piece.front()) {
        case 'B':
            g.blinkOff = 1;
            break;
        case 'H':
        case '?':
            showCommandLineHelp(ctx);
        case '1':
        case '2':
        case '3':
            nameCharacterFile(g, piece.front() - '0', argument);
            break;
        case 'M':
            makeHumans(g, argument);
            break;
        case 'N':
            setPlayerCount(g, argument);
            break;
        case 'E':
            setThinking(g, argument);
            break;
        default:
            break; // "S" was taken at program start; the rest mean nothing
        }
    }
}

// A named seed makes a run repeatable: the same seed and the same keys give
// the same games. The last valid "S" option wins, as later options do.
void seedRandomSource(Context& ctx) {
    ctx.machine.random.seed(
        namedSeed(ctx.machine.commandLine).value_or(ctx.machine.clock().seedValue()));
}

std::optional<std::uint32_t> namedSeed(std::string_view commandLine) {
    std::optional<std::uint32_t> seed;
    for (std::string_view piece : optionPieces(commandLine))
        if (piece.front() == 'S')
            if (auto named = seedOption(piece.substr(1))) seed = named;
    return seed;
}

std::string withoutSeeds(std::string_view commandLine) {
    std::string text;
    for (std::string_view piece : optionPieces(commandLine))
        if (piece.front() != 'S') text += (text.empty() ? "-" : " -") + std::string(piece);
    return text;
}

} // namespace zelkora
