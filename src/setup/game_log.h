// The game log ZELKORA.LOG with its two backups.
#pragma once

#include "engine/context.h"

#include <string_view>

namespace zelkora {

void backupOldLog(Context& ctx);
void openLog(Context& ctx);
void closeLog(Context& ctx);
// Appends the text and CR LF to the open log.
void writeLogLine(Context& ctx, std::string_view text);
// Writes a non-empty text to the log and prints it as a line in the current
// window.
void showAndLog(Context& ctx, std::string_view text);

} // namespace zelkora
