// zelkora: the program.
#include "engine/game_flow.h"
#include "platform/clock.h"
#include "platform/command_line_text.h"
#include "platform/files.h"
#include "platform/launch_options.h"
#include "platform/machine.h"
#include "platform/terminal/terminal.h"
#include "platform/write_signals.h"

#include <cstdio>

namespace {

using namespace zelkora;

int playInTheTerminal(const LaunchOptions& options) {
    std::string error;
    TerminalSettings settings;
    settings.graphics = options.graphics;
    settings.screenshotScale = options.screenshotScale;
    std::unique_ptr<TerminalFrontEnd> terminal = TerminalFrontEnd::open(error, settings);
    if (!terminal) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    SystemClock clock;
    Machine machine(*terminal, clock);
    machine.commandLine = commandLineText(options.gameArguments);
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(options.lang);
    ProgramEnd end = runProgram(ctx);
    terminal->close();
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
    return playInTheTerminal(*options);
}
