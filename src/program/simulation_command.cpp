#include "program/simulation_command.h"

#include "platform/files/program_output.h"
#include "platform/machine/clock.h"
#include "platform/text/command_line_text.h"
#include "program/race_simulator.h"
#include "session/command_line.h"
#include "state/courses.h"

#include <algorithm>
#include <memory>

namespace zelkora {
namespace {

std::string progressBar(long done, long total) {
    constexpr int width = 40;
    const int filled = total > 0 ? static_cast<int>(width * done / total) : width;
    return "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '.') + "] " +
           std::to_string(done) + "/" + std::to_string(total) + " races";
}

std::string quotedArguments(const std::vector<std::string>& arguments, std::uint32_t seed) {
    return "zelkora " + raceArguments(arguments, seed);
}

std::string heading(const SimulationRequest& r, long races) {
    return std::to_string(races) + " races of game " + std::to_string(r.game) + " (" +
           std::string(gameChoice(r.game).name) + "), seed " + std::to_string(r.seed) + ", " +
           std::to_string(r.jobs) + (r.jobs == 1 ? " job\n" : " jobs\n");
}

std::string howToWatch(const SimulationRequest& r) {
    std::string text =
        "Each race has a seed of its own (the seed column of --csv). To watch race 1 "
        "in the terminal:\n  " +
        quotedArguments(r.gameArguments, raceSeed(r.seed, 1)) + "\nthen choose " +
        std::to_string(r.game) + " at the menu";
    const std::vector<std::string> answers = raceAnswers(r);
    if (answers.size() > 1) {
        text += ", at the set-up answer";
        for (std::size_t i = 1; i < answers.size(); ++i)
            text += (i > 1 ? ", " : " ") + answers[i];
        text += " (every player a computer)";
    }
    return text + " and Enter.\n";
}

void fail(const std::string& message) {
    writeStandardError("zelkora: " + message + "\n");
}

} // namespace

int runSimulation(const LaunchOptions& options) {
    SimulationRequest request;
    request.races = options.simulate;
    request.game = options.game;
    request.jobs = options.jobs > 0 ? options.jobs : coreCount();
    request.gameArguments = options.gameArguments;
    request.seed =
        namedSeed(commandLineText(options.gameArguments)).value_or(SystemClock().seedValue());
    request.logs = options.logs;
    request.language = options.lang;
    std::string error;
    if (!options.logs.empty() && !makeDirectory(options.logs, error)) return fail(error), 1;
    std::unique_ptr<OutputFile> csv;
    if (!options.csv.empty()) {
        csv = OutputFile::create(options.csv, error);
        if (!csv) return fail(error), 1;
        csv->write(csvHeader());
    }
    SimulationTally tally;
    const bool showProgress = standardErrorIsTerminal();
    bool played = simulateRaces(
        request,
        [&](const RaceResult& race) {
            tally.add(race);
            if (csv) csv->write(csvRows(race));
        },
        [&](long done) {
            if (showProgress) writeStandardError(progressBar(done, request.races));
        },
        error);
    if (showProgress) writeStandardError("\r\x1b[K");
    if (!played) return fail(error), 1;
    if (csv && !csv->finish(error)) return fail(options.csv + ": " + error), 1;
    writeStandardOutput(heading(request, tally.races()) + tally.table() + howToWatch(request));
    return 0;
}

} // namespace zelkora
