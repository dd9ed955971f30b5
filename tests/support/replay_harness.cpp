#include "support/replay_harness.h"

#include "engine/game_flow.h"
#include "platform/files/program_output.h"
#include "platform/machine/machine.h"
#include "platform/recording/key_recorder.h"
#include "platform/text/catalog.h"
#include "program/launch_options.h"
#include "session/command_line.h"

#include <stdexcept>

namespace zelkora::testing {
namespace {

std::string fileOf(const TempDirectory& dir, const std::string& name) {
    std::string bytes, error;
    if (!std::filesystem::exists(dir.path() / name)) return {};
    if (!readWholeFile(dir.path() / name, bytes, error, largestRecording))
        throw std::runtime_error(error);
    return bytes;
}

bool isDate(std::string_view line) {
    if (line.size() != 20) return false;
    const std::string_view shape = "00-00-0000  00:00:00";
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? (line[i] < '0' || line[i] > '9') : line[i] != shape[i]) return false;
    return true;
}

} // namespace

RecordedGame recordGame(const std::string& commandLine,
                        const std::function<void(ScriptedFrontEnd&)>& script,
                        std::uint32_t clockSeed, const std::string& language) {
    TempDirectory dir;
    FixedClock clock(DateTime{2026, 12, 20, 9, 5, 7}, clockSeed);
    ScriptedFrontEnd keys;
    script(keys);
    std::string error;
    const std::uint32_t seed = namedSeed(commandLine).value_or(clock.seedValue());
    auto recorder =
        KeyRecorder::open(keys, dir.path() / "game.zrec",
                          recordingHeader(gameVersion, seed, commandLine, language), error);
    if (!recorder) throw std::runtime_error(error);
    RecordedGame game;
    {
        Machine machine(*recorder, clock, dir.path());
        machine.commandLine = commandLine;
        Context ctx(machine);
        ctx.catalog = Catalog::builtIn(language);
        try {
            game.end = runProgram(ctx);
            game.endedByItself = true;
        } catch (const ScriptExhausted&) {}
    }
    game.recording = fileOf(dir, "game.zrec");
    game.log = fileOf(dir, "ZELKORA.LOG");
    return game;
}

ReplayedGame replayGame(const std::string& text,
                        const std::function<void(ScriptedFrontEnd&)>& viewer) {
    ReplayedGame game;
    auto recording = parseRecording(text, gameVersion, game.parseError);
    if (!recording) return game;
    TempDirectory dir;
    FixedClock time(DateTime{2027, 1, 2, 3, 4, 5}, 1);
    SeededClock clock(time, recording->seed);
    ScriptedFrontEnd watcher;
    if (viewer) viewer(watcher);
    ReplayFrontEnd replay(watcher, *recording, 1000);
    Machine machine(replay, clock, dir.path());
    machine.commandLine = recording->commandLine;
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(recording->language);
    game.end = runProgram(ctx);
    game.outcome = replay.outcome();
    game.message = replay.message();
    game.log = fileOf(dir, "ZELKORA.LOG");
    return game;
}

std::string withoutDateLines(const std::string& log) {
    std::string kept;
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        std::string_view line(log.data() + at, end - at);
        std::string_view bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
            bare.remove_suffix(1);
        if (!isDate(bare)) kept += line;
        at = end;
    }
    return kept;
}

} // namespace zelkora::testing
