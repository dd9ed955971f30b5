#include "setup/errors.h"

#include "display/console.h"
#include "platform/files.h"

// Placeholder until the error handling is built: a missing file goes on where
// the game expects it, everything else ends the program.
namespace zelkora {

void installErrorHandler(Context& ctx) {
    ctx.machine.files.setErrorHandler([&ctx](int number) { handleError(ctx, number); });
}

void handleError(Context& ctx, int number) {
    GameState& g = ctx.state;
    g.fileMissing = 0;
    if (number == fileError::fileNotFound && g.activityLabel == "CHRDATAFILE") {
        g.fileMissing = 1;
        return;
    }
    if (number == fileError::fileNotFound && g.activityLabel == "OLDLOGBACKUP") return;
    closeAllFiles(ctx);
    throw ProgramEnd{1, number};
}

void handleInterrupt(Context&) {}

void endProgram(Context& ctx) {
    closeAllFiles(ctx);
    throw ProgramEnd{0, 0};
}

} // namespace zelkora
