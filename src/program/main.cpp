// zelkora: the program.
#include "platform/files/program_output.h"
#include "platform/files/stop_signals.h"
#include "platform/files/write_signals.h"
#include "platform/machine/clock.h"
#include "platform/terminal/terminal.h"
#include "platform/window/window.h"
#include "program/launch_options.h"
#include "program/player_folder.h"
#include "program/program_run.h"
#include "program/records_command.h"
#include "program/simulation_command.h"

namespace {

using namespace zelkora;

void tell(const std::string& message) {
    writeStandardError("zelkora: " + message + "\n");
}

// Plays on the front end `open` gives until the program ends; the front
// end is closed before anything is told below the last screen.
template <class Open> int play(const LaunchOptions& options, Open open) {
    std::string error;
    std::optional<PlayPlan> plan = planPlay(options, error);
    if (!plan) {
        tell(error);
        return 1;
    }
    auto frontEnd = open(error);
    if (!frontEnd) {
        tell(error);
        return 1;
    }
    PlayOutcome outcome = playOn(*frontEnd, *plan, options);
    frontEnd->close();
    if (!outcome.message.empty()) tell(outcome.message);
    if (!outcome.lastWords.empty()) tell(outcome.lastWords);
    return outcome.exitStatus;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> options = parseLaunchOptions(argc, argv, error);
    if (!options) {
        tell(error);
        return 2;
    }
    if (options->help) {
        writeStandardOutput(launchHelpText());
        return 0;
    }
    if (options->version) {
        writeStandardOutput(launchVersionText());
        return 0;
    }
    if (options->inDataDir && !enterPlayerFolder(error)) {
        tell(error);
        return 1;
    }
    letFailedWritesReturn();
    if (options->records) return runRecords(*options);
    if (!options->chart.empty()) {
        tell("--chart draws the records: give it with --records");
        return 2;
    }
    if (options->simulate > 0) {
        SimulationEnd end = runSimulation(*options);
        if (end.signal != 0) endBySignal(end.signal);
        return end.exitStatus;
    }
    SystemClock clock;
    if (options->window)
        return play(*options, [&](std::string& reason) {
            WindowSettings settings;
            // The game's name as the desktop entry gives it in each language.
            if (options->lang != "ja") settings.title = "Zelkora";
            settings.screenshotScale = options->screenshotScale;
            return WindowFrontEnd::open(clock, settings, reason);
        });
    return play(*options, [&](std::string& reason) {
        TerminalSettings settings;
        settings.graphics = options->graphics;
        settings.screenshotScale = options->screenshotScale;
        return TerminalFrontEnd::open(reason, settings);
    });
}
