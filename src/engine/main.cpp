// zelkora: the program.
#include "engine/game_flow.h"
#include "platform/clock.h"
#include "platform/command_line_text.h"
#include "platform/files.h"
#include "platform/launch_options.h"
#include "platform/machine.h"
#include "platform/terminal/terminal.h"
#include "platform/window/window.h"
#include "platform/write_signals.h"

#include <cstdio>

namespace {

using namespace zelkora;

// Plays on an open front end until the program ends; the front end is
// closed before a fatal error is reported below the last screen.
template <class OpenFrontEnd>
int play(std::unique_ptr<OpenFrontEnd> frontEnd, const Clock& clock, const std::string& error,
         const LaunchOptions& options) {
    if (!frontEnd) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    Machine machine(*frontEnd, clock);
    machine.commandLine = commandLineText(options.gameArguments);
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(options.lang);
    ProgramEnd end = runProgram(ctx);
    frontEnd->close();
    if (end.errorNumber != 0)
        std::fprintf(stderr, "zelkora: error %d: %s\n", end.errorNumber,
                     fileError::describe(end.errorNumber));
    return end.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> options = parseLaunchOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(launchHelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(launchVersionText().c_str(), stdout);
        return 0;
    }
    letFailedWritesReturn();
    SystemClock clock;
    std::string openError;
    if (options->window)
        return play(WindowFrontEnd::open(clock, options->screenshotScale, openError), clock,
                    openError, *options);
    TerminalSettings settings;
    settings.graphics = options->graphics;
    settings.screenshotScale = options->screenshotScale;
    return play(TerminalFrontEnd::open(openError, settings), clock, openError, *options);
}
