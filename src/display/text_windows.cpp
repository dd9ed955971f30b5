#include "display/text_windows.h"

#include "display/console.h"
#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"
#include "state/rounding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zelkora {
namespace {

TextWindow& current(Context& ctx) {
    return ctx.windows.textWindows[ctx.windows.currentWindow];
}

// Where each character of a text starts, so that the text can be walked by
// character number as the window cursor asks for it.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
        starts.push_back(i);
    return starts;
}

} // namespace

void initWindowTable(Context& ctx) {
    auto& w = ctx.windows.textWindows;
    w[1] = TextWindow{3, 18, 1, 5, 68, 1, 1};
    w[2] = TextWindow{0, 1, 1, 22, 76, 1, 1};
    w[3] = TextWindow{6, 18, 1, 5, 68, 1, 1};
    ctx.windows.currentWindow = 1;
}

void fixWindowOrigin(Context& ctx) {
    TextWindow& w = current(ctx);
    if (w.top <= 0) w.top = 1;
    if (w.left <= 0) w.left = 1;
}

void drawWindowFrame(Context& ctx, int part) {
    const TextWindow& w = current(ctx);
    if (part == 0 || part == 2) {
        locate(ctx, part == 0 ? w.top : w.top + w.rows + 1, w.left);
        std::string line = "+-";
        auto pairs = static_cast<int>(roundHalfEven(w.width / 2.0));
        for (int i = 0; i < pairs; ++i)
            line += "--";
        line += "-+";
        printText(ctx, line);
        return;
    }
    const std::string row = "| " + std::string(static_cast<std::size_t>(w.width), ' ') + " |";
    for (int i = 0; i < w.rows; ++i) {
        locate(ctx, w.top + 1 + i, w.left);
        printText(ctx, row);
    }
}

void clearWindow(Context& ctx) {
    fixWindowOrigin(ctx);
    // The result screens own the whole text screen; the chart behind stays.
    if (ctx.windows.currentWindow == 2) clearTextScreen(ctx);
    setColour(ctx, current(ctx).frameColour);
    drawWindowFrame(ctx, 0);
    drawWindowFrame(ctx, 1);
    drawWindowFrame(ctx, 2);
    setDefaultColour(ctx);
    ctx.windows.windowRow = 1;
    ctx.windows.windowColumn = 1;
    placeWindowCursor(ctx);
    saveWindowCursor(ctx);
}

void windowNewLine(Context& ctx) {
    WindowState& ws = ctx.windows;
    fixWindowOrigin(ctx);
    ++ws.windowRow;
    ws.windowColumn = 1;
    if (ws.windowRow > current(ctx).rows) {
        // The window never scrolls: the reader turns the page with a key.
        --ws.windowRow;
        ws.windowColumn = static_cast<std::int16_t>(current(ctx).width - 1);
        placeWindowCursor(ctx);
        printText(ctx, tr(ctx, "▼"_sj));
        // The marker hid the last character printed, so it comes again on
        // the new page.
        --ws.windowTextIndex;
        waitForKeyInWindow(ctx);
        clearWindow(ctx);
        ws.windowRow = 1;
        ws.windowColumn = 1;
    }
    placeWindowCursor(ctx);
    saveWindowCursor(ctx);
}

void turnWindowPage(Context& ctx) {
    ctx.windows.windowRow = current(ctx).rows;
    windowNewLine(ctx);
}

void placeWindowCursor(Context& ctx) {
    fixWindowOrigin(ctx);
    const TextWindow& w = current(ctx);
    locate(ctx, w.top + ctx.windows.windowRow, w.left + ctx.windows.windowColumn + 1);
}

void saveWindowCursor(Context& ctx) {
    TextWindow& w = current(ctx);
    w.savedRow = ctx.windows.windowRow;
    w.savedColumn = ctx.windows.windowColumn;
}

void resumeWindowCursor(Context& ctx) {
    TextWindow& w = current(ctx);
    ctx.windows.windowRow = w.savedRow;
    ++w.savedColumn;
    ctx.windows.windowColumn = w.savedColumn;
}

namespace {

// Prints from the window's text index the characters that start inside the
// window's row, at once: each is where the window cursor would be placed for
// it, as long as that place is on the screen's row.
void printRowPart(Context& ctx, std::string_view text, const std::vector<std::size_t>& starts) {
    WindowState& ws = ctx.windows;
    const TextWindow& w = current(ctx);
    const auto n = static_cast<int>(starts.size());
    const std::size_t from = starts[static_cast<std::size_t>(ws.windowTextIndex - 1)];
    std::size_t to = from;
    do {
        const std::size_t length = charLength(text, to);
        to += length;
        ++ws.windowTextIndex;
        ws.windowColumn = static_cast<std::int16_t>(ws.windowColumn + length);
    } while (ws.windowTextIndex <= n && ws.windowColumn < w.width &&
             w.left + ws.windowColumn + 1 <= TextScreen::columns);
    printText(ctx, text.substr(from, to - from));
}

} // namespace

void printInWindow(Context& ctx, int lineEnd, std::string_view text) {
    WindowState& ws = ctx.windows;
    placeWindowCursor(ctx);
    const std::vector<std::size_t> starts = characterStarts(text);
    const auto n = static_cast<int>(starts.size());
    ws.windowTextIndex = 1;
    while (n > 0) {
        placeWindowCursor(ctx);
        while (ws.windowColumn < current(ctx).width) {
            // A page break before anything of this text was printed steps
            // the index back past its first character; start there instead.
            ws.windowTextIndex = std::max<std::int16_t>(ws.windowTextIndex, 1);
            printRowPart(ctx, text, starts);
            placeWindowCursor(ctx);
            if (ws.windowTextIndex > n) break;
        }
        if (ws.windowTextIndex > n) break;
        windowNewLine(ctx);
    }
    if (lineEnd == 1) windowNewLine(ctx);
    placeWindowCursor(ctx);
}

int lastWindowColumn(const Context& ctx) {
    const TextWindow& w = ctx.windows.textWindows[ctx.windows.currentWindow];
    return w.left + w.width + 1;
}

namespace {

// A pending Ctrl+C, its question inside the window: on the cursor's line
// when nothing stands on it yet, else on the next one, and on a new page
// when the window is full. After a "no" the step goes on as if nothing had
// happened: the screen and the window are brought back as they were.
void takeInterruptInWindow(Context& ctx, bool lineInUse) {
    if (!ctx.machine.interruptPending()) return;
    const TextScreen screen = ctx.machine.screen;
    const WindowState windows = ctx.windows;
    if (lineInUse && ctx.windows.windowRow < current(ctx).rows)
        windowNewLine(ctx);
    else if (lineInUse)
        clearWindow(ctx);
    ctx.windows.promptInWindow = true;
    takeInterrupt(ctx);
    ctx.windows = windows;
    ctx.machine.screen.restore(screen);
}

} // namespace

void waitForKeyInWindow(Context& ctx) {
    flushKeys(ctx);
    for (;;) {
        takeInterruptInWindow(ctx, ctx.windows.windowColumn > 1);
        if (ctx.machine.waitKey().kind != Key::Kind::Interrupt) return;
    }
}

std::string inputLineInWindow(Context& ctx, WaitKind kind) {
    std::string typed;
    for (;;) {
        // The prompt stands on the cursor's line.
        takeInterruptInWindow(ctx, true);
        LineInput line = ctx.machine.readLine(kind, typed, lastWindowColumn(ctx));
        if (!line.interrupted) return line.text;
        typed = std::move(line.text);
    }
}

std::int16_t inputNumberInWindow(Context& ctx) {
    for (bool first = true;; first = false) {
        if (!first) windowNewLine(ctx);
        // The "? " of a prompt is no text of the window: what the window
        // prints next starts where the prompt's own text ended.
        printText(ctx, "? ");
        if (std::optional<std::int16_t> n = numberEntry(inputLineInWindow(ctx, WaitKind::Number)))
            return *n;
    }
}

} // namespace zelkora
