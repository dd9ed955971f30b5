#include "program/program_run.h"

#include "engine/game_flow.h"
#include "platform/files/program_output.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/recording/auto_advance.h"
#include "platform/recording/key_recorder.h"
#include "platform/recording/replay_front_end.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "program/race_records.h"
#include "program/resume.h"
#include "session/command_line.h"

#include <filesystem>
#include <memory>

namespace zelkora {
namespace {

// Where the game log of a run goes. A game played writes the player's logs
// in the folder (ZELKORA.LOG, its backups moved on) as the game always has.
// A replay is only watched: the files it writes are kept in memory, so the
// player's logs are never moved or replaced, and its log is written whole
// where --replay-log names, once the replay ends (or nowhere without it).
struct LogPlace {
    bool inMemory = false;
    std::filesystem::path keptAs; // where a log kept in memory is written
};

LogPlace logPlace(const PlayPlan& plan, const LaunchOptions& options) {
    if (!plan.replay) return {};
    return {true, options.replayLog};
}

// False, with the reason, when the log kept in memory could not be written;
// a replay that ended before its game began a log writes none.
bool keepLog(const Context& ctx, const LogPlace& place, std::string& error) {
    if (place.keptAs.empty()) return true;
    const auto& files = ctx.machine.files.filesInMemory();
    auto log = files.find(ctx.state.logFileName);
    if (log == files.end()) return true;
    if (writeWholeFile(place.keptAs, log->second, error)) return true;
    error = "the replay's log was not kept: " + error;
    return false;
}

// The log must not be the recording it is the replay of.
bool logApartFromRecording(const LaunchOptions& options, std::string& error) {
    std::error_code ec;
    if (options.replayLog.empty() ||
        (options.replayLog != options.replay &&
         !std::filesystem::equivalent(options.replayLog, options.replay, ec)))
        return true;
    error = "--replay-log names the recording itself: " + options.replayLog;
    return false;
}

// A game left unfinished is played on with its own seed, command line and
// language.
std::optional<PlayPlan> planResume(const LaunchOptions& options, std::string& error,
                                   const PlayPlace& place) {
    if (!options.gameArguments.empty() || !options.replay.empty()) {
        error = "--resume plays on the unfinished game as it was begun; give no game options "
                "and no --replay with it";
        return std::nullopt;
    }
    PlayPlan plan;
    plan.resumed = readUnfinishedGame(place.directory, error);
    if (!plan.resumed) return std::nullopt;
    plan.seed = plan.resumed->seed;
    plan.commandLine = plan.resumed->commandLine;
    plan.language = plan.resumed->language;
    return plan;
}

// How to play on here what is left unfinished.
std::string resumeCommand(const LaunchOptions& options) {
    return std::string("zelkora") + (options.inDataDir ? " --in-data-dir" : "") +
           (options.window ? " --window" : "") + " --resume";
}

// The player's own games are kept for --resume and their races in the
// records; a replay is no game of the player's.
void keepThePlayersGame(Context& ctx, GameKeeping& keeping, const PlayPlan& plan,
                        const PlayPlace& place, std::string& recordFailure) {
    keeping.listen(ctx);
    ctx.events.raceFinished = [&keeping, &plan, &place, &recordFailure](Context& c) {
        std::string error;
        if (!keeping.catchingUp() &&
            !addRecord(place.directory / recordsFile, finishedRace(c, plan.seed), error))
            recordFailure = "the race could not be added to the records: " + error;
    };
    // What a resumed game writes again as its keys are played stays in
    // memory until it is played on.
    if (plan.resumed) ctx.machine.files.keepWrittenFilesInMemory();
}

} // namespace

std::optional<PlayPlan> planPlay(const LaunchOptions& options, std::string& error,
                                 const PlayPlace& place) {
    if (options.resume) return planResume(options, error, place);
    PlayPlan plan;
    if (options.replay.empty() && !options.replayLog.empty()) {
        error = "--replay-log keeps the log of a replay: give it with --replay";
        return std::nullopt;
    }
    if (options.replay.empty()) {
        plan.commandLine = commandLineText(options.gameArguments);
        plan.language = options.lang;
        plan.seed = namedSeed(plan.commandLine).value_or(SystemClock().seedValue());
        return plan;
    }
    if (!options.gameArguments.empty()) {
        error = "--replay plays the recorded command line; give no game options with it";
        return std::nullopt;
    }
    if (!logApartFromRecording(options, error)) return std::nullopt;
    std::string text;
    if (!readWholeFile(options.replay, text, error, largestRecording)) return std::nullopt;
    std::string why;
    plan.replay = parseRecording(text, gameVersion, why);
    if (!plan.replay) {
        error = options.replay + " " + why;
        return std::nullopt;
    }
    plan.seed = plan.replay->seed;
    plan.commandLine = plan.replay->commandLine;
    plan.language = plan.replay->language;
    return plan;
}

PlayOutcome playOn(FrontEnd& shown, const PlayPlan& plan, const LaunchOptions& options,
                   const PlayPlace& place) {
    PlayOutcome outcome;
    FrontEnd* front = &shown;
    std::unique_ptr<ReplayFrontEnd> replay;
    if (plan.replay) {
        replay = std::make_unique<ReplayFrontEnd>(*front, *plan.replay, options.speed);
        front = replay.get();
    }
    // A replay keeps its own pace; a game of the player's goes on by itself
    // where asked, and is kept.
    std::unique_ptr<AutoAdvanceFrontEnd> autoAdvance;
    if (!plan.replay && options.autoAdvance >= 0) {
        autoAdvance = std::make_unique<AutoAdvanceFrontEnd>(
            *front, std::chrono::seconds(options.autoAdvance));
        front = autoAdvance.get();
    }
    std::unique_ptr<GameKeeping> keeping;
    if (!plan.replay) {
        keeping = std::make_unique<GameKeeping>(
            *front, recordingHeader(gameVersion, plan.seed, plan.commandLine, plan.language),
            place.directory, plan.resumed ? &*plan.resumed : nullptr);
        if (!keeping->begin(outcome.message)) {
            outcome.exitStatus = 1;
            return outcome;
        }
        front = &keeping->frontEnd();
    }
    std::unique_ptr<KeyRecorder> recorder;
    if (!options.record.empty()) {
        recorder = KeyRecorder::open(
            *front, options.record,
            recordingHeader(gameVersion, plan.seed, plan.commandLine, plan.language),
            outcome.message);
        if (!recorder) {
            outcome.exitStatus = 1;
            return outcome;
        }
        front = recorder.get();
    }
    SystemClock time;
    SeededClock clock(place.clock ? *place.clock : time, plan.seed);
    Machine machine(*front, clock, place.directory);
    const LogPlace log = logPlace(plan, options);
    if (log.inMemory) machine.files.keepWrittenFilesInMemory();
    machine.commandLine = plan.commandLine;
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(plan.language);
    std::string recordFailure;
    if (keeping) keepThePlayersGame(ctx, *keeping, plan, place, recordFailure);
    ProgramEnd end = runProgram(ctx);
    outcome.exitStatus = end.exitStatus;
    if (end.errorNumber != 0)
        outcome.message = (end.fileName.empty() ? "" : cp932ToUtf8(end.fileName) + ": ") +
                          "error " + std::to_string(end.errorNumber) + ": " +
                          fileError::describe(end.errorNumber);
    else if (replay && replay->outcome() != ReplayFrontEnd::Outcome::Playing)
        outcome.message = options.replay + ": " + replay->message();
    if (replay && replay->outcome() == ReplayFrontEnd::Outcome::Misfit) outcome.exitStatus = 1;
    if (recorder && !recorder->failure().empty()) {
        outcome.message = "the recording could not be written to its end: " + recorder->failure();
        outcome.exitStatus = 1;
    }
    if (std::string error; !keepLog(ctx, log, error)) {
        outcome.message += (outcome.message.empty() ? "" : "; ") + error;
        outcome.exitStatus = 1;
    }
    if (!recordFailure.empty() && outcome.message.empty()) outcome.message = recordFailure;
    if (keeping) {
        outcome.lastWords = keeping->closingWords(resumeCommand(options));
        if (keeping->failed()) outcome.exitStatus = 1;
    }
    return outcome;
}

} // namespace zelkora
