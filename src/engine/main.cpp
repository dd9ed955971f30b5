// zelkora: the program.
#include "engine/recorded_play.h"
#include "engine/simulation_command.h"
#include "platform/launch_options.h"
#include "platform/player_folder.h"
#include "platform/terminal/terminal.h"
#include "platform/write_signals.h"

#include <cstdio>

namespace {

using namespace zelkora;

int playInTheTerminal(const LaunchOptions& options) {
    std::string error;
    std::optional<PlayPlan> plan = planPlay(options, error);
    if (!plan) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    TerminalSettings settings;
    settings.graphics = options.graphics;
    settings.screenshotScale = options.screenshotScale;
    std::unique_ptr<TerminalFrontEnd> terminal = TerminalFrontEnd::open(error, settings);
    if (!terminal) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    PlayOutcome outcome = playOn(*terminal, *plan, options);
    terminal->close();
    if (!outcome.message.empty()) std::fprintf(stderr, "zelkora: %s\n", outcome.message.c_str());
    return outcome.exitStatus;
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
    if (options->inDataDir && !enterPlayerFolder(error)) {
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
        return 1;
    }
    letFailedWritesReturn();
    if (options->simulate > 0) return runSimulation(*options);
    return playInTheTerminal(*options);
}
