// The three framed text windows: 1 messages, 2 result screens, 3 targets.
#pragma once

#include "platform/machine/keyboard.h"
#include "state/context.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkora {

// Fills the window table once at program start.
void initWindowTable(Context& ctx);
void fixWindowOrigin(Context& ctx);
void drawWindowFrame(Context& ctx, int part);
void clearWindow(Context& ctx);
void windowNewLine(Context& ctx);
// Ends the page of the current window as a full window ends it, whatever is
// printed on it: the page marker, the key, and a blank page.
void turnWindowPage(Context& ctx);
void placeWindowCursor(Context& ctx);
void saveWindowCursor(Context& ctx);
void resumeWindowCursor(Context& ctx);
void printInWindow(Context& ctx, int lineEnd, std::string_view text);
// The screen column of the current window's last text column.
int lastWindowColumn(const Context& ctx);

// The key after a message of the current window, as waitForKey; a Ctrl+C
// asks its question inside the window, and answered with anything but Y the
// screen is as it was and the wait goes on.
void waitForKeyInWindow(Context& ctx);

// Prompts inside the current window; nothing they print or echo leaves the
// window's text area. inputLineInWindow reads a line after whatever prompt
// the caller printed there; the window cursor stays where the prompt left it.
// A Ctrl+C asks its question on the next window line; answered with anything
// but Y, the screen is as it was, with what had been typed, and the line goes
// on.
std::string inputLineInWindow(Context& ctx, WaitKind kind = WaitKind::Line);
// "? " and a number, as inputNumber; a refused entry is asked again with
// "? " on the next window line (a full window pauses first).
std::int16_t inputNumberInWindow(Context& ctx);

} // namespace zelkora
