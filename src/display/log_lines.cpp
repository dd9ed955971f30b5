#include "display/log_lines.h"

#include "display/console.h"
#include "display/text_windows.h"

#include <string>

namespace zelkora {

void writeLogLine(Context& ctx, std::string_view text) {
    ctx.machine.files.write(ctx.state.logFileNumber, std::string(text) + "\r\n");
}

void showAndLog(Context& ctx, std::string_view text) {
    if (text.empty()) return;
    writeLogLine(ctx, text);
    printInWindow(ctx, 1, text);
}

void printAndLog(Context& ctx, std::string_view text) {
    printLine(ctx, text);
    writeLogLine(ctx, text);
}

} // namespace zelkora
