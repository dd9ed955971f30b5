#include "session/errors.h"

#include "display/console.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "platform/files/files.h"
#include "platform/text/text_encoding.h"

namespace zelkora {
namespace {

// A missing file is expected in two places only: a character file named on
// the command line, and an old log that is not there to be moved aside.
bool missingFileIsExpected(Context& ctx) {
    GameState& g = ctx.state;
    if (g.activityLabel == "CHRDATAFILE") {
        g.fileMissing = 1;
        return true;
    }
    return g.activityLabel == "OLDLOGBACKUP";
}

// What else fails while the files are closed is not told: the program
// stops for this failure.
[[noreturn]] void endWithError(Context& ctx, int number) {
    FileSystem& files = ctx.machine.files;
    std::string name = files.failedName();
    files.closeAll(false);
    throw ProgramEnd{1, number, name};
}

} // namespace

void installErrorHandler(Context& ctx) {
    ctx.machine.files.setErrorHandler([&ctx](int number) { handleError(ctx, number); });
    ctx.interruptHandler = handleInterrupt;
}

void handleError(Context& ctx, int number) {
    ctx.state.fileMissing = 0;
    if (number == fileError::fileNotFound) {
        if (missingFileIsExpected(ctx)) return;
        printLine(ctx, tr(ctx, "ファイルが見つかりませんでした"_sj));
        endWithError(ctx, number);
    }
    if (number == fileError::badFileNumber || number == fileError::fileAlreadyOpen) {
        printLine(ctx, tr(ctx, "ファイル名が異常です"_sj));
        endWithError(ctx, number);
    }
    printText(ctx, tr(ctx, "エラーです。ごめんなさい NO."_sj));
    nextPrintZone(ctx);
    printText(ctx, printedNumber(number));
    nextPrintZone(ctx);
    printLine(ctx, ctx.state.activityLabel);
    endWithError(ctx, number);
}

// The question is a line at the cursor; at a prompt inside a window, that is
// the window line after the prompt, and the answer stays inside it too.
void handleInterrupt(Context& ctx) {
    const Text question = tr(ctx, "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)"_sj);
    const bool inWindow = ctx.windows.promptInWindow;
    if (inWindow) {
        // The answer shares the question's window line: the window has no
        // line to spare below a prompt.
        printInWindow(ctx, 0, question);
        printText(ctx, "? ");
    } else {
        printLine(ctx, question);
        printText(ctx, "? ");
    }
    // A second Ctrl+C is no answer to the question: the game goes on.
    std::optional<std::string> answer = inputLineOnce(ctx, inWindow ? lastWindowColumn(ctx) : 0);
    if (!answer) return;
    // The answer is read as any typed text is, without the blanks at its ends.
    std::string text = trimBlanks(*answer);
    if (text == "Y" || text == "y") endProgram(ctx);
}

} // namespace zelkora
