#include "program/simulation_command.h"

#include "platform/files/program_output.h"
#include "platform/files/stop_signals.h"
#include "platform/files/whole_file.h"
#include "platform/machine/clock.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "program/race_simulator.h"
#include "session/command_line.h"
#include "state/courses.h"

#include <algorithm>
#include <cctype>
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

// A word as a shell takes it back: quoted when it holds anything but
// letters, digits, the bytes of other characters and a few safe marks.
std::string shellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 ||
               std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("-_./=+,:@%").find(c) != std::string_view::npos;
    });
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The words of a command line (UTF-8), each as a shell takes it back.
std::string shellLine(const std::string& line) {
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) text += (text.empty() ? "" : " ") + shellWord(line.substr(at, end - at));
        at = end + 1;
    }
    return text;
}

std::string heading(const SimulationRequest& r, long races) {
    return std::to_string(races) + " races of game " + std::to_string(r.game) + " (" +
           std::string(gameChoice(r.game).name) + "), seed " + std::to_string(r.seed) + ", " +
           std::to_string(r.jobs) + (r.jobs == 1 ? " job\n" : " jobs\n");
}

// The race's own recording when the races' files are kept; otherwise its
// command line, with the race's seed alone, and the answers of its set-up.
std::string howToWatch(const SimulationRequest& r) {
    if (!r.logs.empty())
        return "Each race's log and a recording of it are kept in " + r.logs.string() +
               ". To watch race 1 in the terminal:\n  zelkora --replay=" +
               shellWord(raceFile(r, 1, "zrec").string()) + "\n";
    std::string text =
        "Each race has a seed of its own (the seed column of --csv). To watch race 1 "
        "in the terminal:\n  zelkora " +
        shellLine(cp932ToUtf8(raceCommandLine(r.gameArguments, raceSeed(r.seed, 1)))) +
        "\nthen choose " + std::to_string(r.game) + " at the menu";
    const std::vector<std::string> answers = raceAnswers(r);
    if (answers.size() > 1) {
        text += ", at the set-up answer";
        for (std::size_t i = 1; i < answers.size(); ++i)
            text += (i > 1 ? ", " : " ") + answers[i];
        text += " (every player a computer)";
    }
    return text + " and Enter.\n--logs=DIR keeps each race's log and a recording that "
                  "zelkora --replay plays.\n";
}

void fail(const std::string& message) {
    writeStandardError("zelkora: " + message + "\n");
}

constexpr SimulationEnd failed{1, 0};

// What a signal leaves: the rows and files of the races played so far, each
// whole, and a word of it on standard error.
SimulationEnd stopBySignal(int signal, long played, const SimulationRequest& request,
                           WholeFile* csv) {
    std::string message = std::string("stopped by ") + signalName(signal) + " after " +
                          std::to_string(played) + " of " + std::to_string(request.races) +
                          " races";
    std::string error;
    if (csv && !csv->finish(error)) return fail(message + "; " + error), SimulationEnd{1, signal};
    if (csv) message += "; " + csv->path().string() + " holds the rows of those races";
    if (!request.logs.empty())
        message += "; their logs and recordings are in " + request.logs.string();
    fail(message);
    return {128 + signal, signal};
}

SimulationRequest requestOf(const LaunchOptions& options) {
    SimulationRequest request;
    request.races = options.simulate;
    request.game = options.game;
    request.jobs = options.jobs > 0 ? options.jobs : coreCount();
    request.gameArguments = options.gameArguments;
    request.seed =
        namedSeed(commandLineText(options.gameArguments)).value_or(SystemClock().seedValue());
    request.logs = options.logs;
    request.language = options.lang;
    return request;
}

} // namespace

// From the first file on, a signal only asks the races to stop.
SimulationEnd runSimulation(const LaunchOptions& options) {
    const SimulationRequest request = requestOf(options);
    StopSignals signals;
    std::string error;
    if (!options.logs.empty() && !makeDirectory(options.logs, error)) return fail(error), failed;
    if (options.csv == "-")
        return fail("the simulator writes its rows into a file: --csv=FILE"), SimulationEnd{2, 0};
    // The rows take the file's name only at the end, or at a signal.
    std::unique_ptr<WholeFile> csv;
    if (!options.csv.empty()) {
        csv = WholeFile::begin(options.csv, error);
        if (!csv) return fail("cannot write " + error), failed;
        csv->write(csvHeader());
    }
    SimulationTally tally;
    const bool showProgress = standardErrorIsTerminal();
    bool played = simulateRaces(
        request,
        [&](const RaceResult& race) {
            tally.add(race);
            return !csv || csv->write(csvRows(race));
        },
        [&](long done) {
            if (showProgress) writeStandardError(progressBar(done, request.races));
            return signals.caught() == 0;
        },
        error);
    if (showProgress) writeStandardError("\r\x1b[K");
    const std::string csvFailure = csv ? csv->failure() : std::string();
    if (!played || !csvFailure.empty()) {
        fail(played ? csvFailure : error);
        if (csv && !csv->straight()) fail(options.csv + " was not written: it is left as it was");
        return failed;
    }
    if (int signal = signals.caught())
        return stopBySignal(signal, tally.races(), request, csv.get());
    if (csv && !csv->finish(error)) return fail(error), failed;
    writeStandardOutput(heading(request, tally.races()) + tally.table() + howToWatch(request));
    return {};
}

} // namespace zelkora
