#include "display/text_windows.h"

#include "display/console.h"

// Placeholder until the windows are built: text goes to the console cursor.
namespace zelkora {

void initWindowTable(Context& ctx) {
    auto& w = ctx.windows.textWindows;
    w[1] = TextWindow{3, 18, 1, 5, 68, 1, 1};
    w[2] = TextWindow{0, 1, 1, 22, 76, 1, 1};
    w[3] = TextWindow{6, 18, 1, 5, 68, 1, 1};
    ctx.windows.currentWindow = 1;
}

void fixWindowOrigin(Context&) {}
void drawWindowFrame(Context&, int) {}
void clearWindow(Context&) {}
void windowNewLine(Context& ctx) {
    printLine(ctx);
}
void placeWindowCursor(Context&) {}
void saveWindowCursor(Context&) {}
void resumeWindowCursor(Context&) {}

void printInWindow(Context& ctx, int lineEnd, std::string_view text) {
    printText(ctx, text);
    if (lineEnd == 1) printLine(ctx);
}

} // namespace zelkora
