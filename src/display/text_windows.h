// The three framed text windows: 1 messages, 2 result screens, 3 targets.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

// Fills the window table once at program start.
void initWindowTable(Context& ctx);
void fixWindowOrigin(Context& ctx);
void drawWindowFrame(Context& ctx, int part);
void clearWindow(Context& ctx);
void windowNewLine(Context& ctx);
void placeWindowCursor(Context& ctx);
void saveWindowCursor(Context& ctx);
void resumeWindowCursor(Context& ctx);
void printInWindow(Context& ctx, int lineEnd, std::string_view text);

} // namespace zelkora
