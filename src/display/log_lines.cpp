#include "display/log_lines.h"

#include "display/console.h"
#include "display/text_windows.h"

#include <cstdio>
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

Text logDateLine(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d  %02d:%02d:%02d", t.month % 100, t.day % 100,
                  t.year % 10000, t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

bool isLogDateLine(std::string_view line) {
    constexpr std::string_view shape = "00-00-0000  00:00:00";
    if (line.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? line[i] < '0' || line[i] > '9' : line[i] != shape[i]) return false;
    return true;
}

} // namespace zelkora
