// Lines of the game log. Opening, closing and moving the log along belong to
// the session; what is written into it comes from every screen that both
// shows a line and logs it.
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

// Appends the text and CR LF to the open log.
void writeLogLine(Context& ctx, std::string_view text);
// Writes a non-empty text to the log and prints it as a line in the current
// window.
void showAndLog(Context& ctx, std::string_view text);
// Prints the text as a line on the plain screen and writes it to the log.
void printAndLog(Context& ctx, std::string_view text);

// The log's second header line, the date and time the game began: month,
// day and year, two blanks, the time ("12-20-2026  09:05:07").
Text logDateLine(const DateTime& at);
// Whether a line of a log (without its line end) has the date line's form.
bool isLogDateLine(std::string_view line);

} // namespace zelkora
