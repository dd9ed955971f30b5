#include "program/program_run.h"

#include "platform/text/text_encoding.h"

#include "engine/game_flow.h"
#include "platform/files/program_output.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/recording/key_recorder.h"
#include "platform/recording/replay_front_end.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "session/command_line.h"

#include <memory>

namespace zelkora {

std::optional<PlayPlan> planPlay(const LaunchOptions& options, std::string& error) {
    PlayPlan plan;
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
    std::string text;
    if (!readWholeFile(options.replay, text, error)) return std::nullopt;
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
        outcome.message = "the recording " + options.record +
                          " could not be written to its end: " + recorder->failure();
        outcome.exitStatus = 1;
    }
    return outcome;
}

} // namespace zelkora
