#include "setup/game_log.h"

#include "display/text_windows.h"

// Placeholder until the game log is built: nothing is written.
namespace zelkora {

void backupOldLog(Context& ctx) {
    ctx.state.logFileName = "ZELKORA.LOG";
}
void openLog(Context&) {}
void closeLog(Context&) {}
void writeLogLine(Context&, std::string_view) {}

void showAndLog(Context& ctx, std::string_view text) {
    if (!text.empty()) printInWindow(ctx, 1, text);
}

} // namespace zelkora
