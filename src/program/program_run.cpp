#include "program/program_run.h"

#include "engine/game_flow.h"
#include "platform/files/program_output.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/recording/key_recorder.h"
#include "platform/recording/replay_front_end.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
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

} // namespace

std::optional<PlayPlan> planPlay(const LaunchOptions& options, std::string& error) {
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

PlayOutcome playOn(FrontEnd& shown, const PlayPlan& plan, const LaunchOptions& options) {
    PlayOutcome outcome;
    FrontEnd* front = &shown;
    std::unique_ptr<ReplayFrontEnd> replay;
    if (plan.replay) {
        replay = std::make_unique<ReplayFrontEnd>(*front, *plan.replay, options.speed);
        front = replay.get();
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
    SeededClock clock(time, plan.seed);
    Machine machine(*front, clock);
    const LogPlace log = logPlace(plan, options);
    if (log.inMemory) machine.files.keepWrittenFilesInMemory();
    machine.commandLine = plan.commandLine;
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(plan.language);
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
    return outcome;
}

} // namespace zelkora
