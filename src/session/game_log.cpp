#include "session/game_log.h"

#include "display/console.h"
#include "display/text_windows.h"
#include "platform/text/text_encoding.h"

#include <string>

namespace zelkora {
namespace {

// "ZELKORA.LOG" with "LBK" gives "ZELKORA.LBK".
std::string backupName(const std::string& logName, std::string_view extension) {
    return logName.substr(0, logName.find('.') + 1) + std::string(extension);
}

} // namespace

// Each step may find nothing to move; the error handler lets a missing file
// pass while the label says the old logs are being moved.
void backupOldLog(Context& ctx) {
    GameState& g = ctx.state;
    FileSystem& files = ctx.machine.files;
    g.activityLabel = "OLDLOGBACKUP";
    printLine(ctx, tr(ctx, "しばらくおまちください"_sj));
    printLine(ctx, tr(ctx, "（過去のログファイルがあれば、バックアップをとります）"_sj));
    g.logFileName = "ZELKORA.LOG";
    const std::string previous = backupName(g.logFileName, "LBK");
    const std::string beforeThat = backupName(g.logFileName, "LB2");
    files.remove(beforeThat);
    files.rename(previous, beforeThat);
    files.remove(previous);
    files.rename(g.logFileName, previous);
    files.remove(g.logFileName);
    g.activityLabel = "AFTEROLDLOGBACKUP";
    clearTextScreen(ctx);
}

void openLog(Context& ctx) {
    GameState& g = ctx.state;
    g.activityLabel = "LOGOPEN";
    g.logFileNumber = static_cast<Int>(ctx.machine.files.openForAppending(g.logFileName));
    g.activityLabel = "AFTERLOGOPEN";
}

// A closed log is a log on the disk (closing a written file pushes it there):
// the turn just written survives a crash or a power cut, not only the end of
// the program.
void closeLog(Context& ctx) {
    GameState& g = ctx.state;
    if (g.logFileNumber == 0) return;
    ctx.machine.files.close(g.logFileNumber);
    g.logFileNumber = 0;
}

} // namespace zelkora
