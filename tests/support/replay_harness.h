// Whole programs recorded and replayed in-process: the keys of a script go
// through the recorder, and a recording is played back with a scripted
// viewer in place of the person watching.
#pragma once

#include "platform/recording/replay_front_end.h"
#include "state/context.h"
#include "support/game_harness.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelkora::testing {

struct RecordedGame {
    std::string recording; // the file the recorder wrote
    std::string log;       // ZELKORA.LOG as the game left it
    ProgramEnd end;
    bool endedByItself = false;
};

// Plays the program with `commandLine` (as the game reads it) and the keys of
// `script`, recording it. Without a seed on the command line the clock's
// seed `clockSeed` is the one the game takes.
RecordedGame recordGame(const std::string& commandLine,
                        const std::function<void(ScriptedFrontEnd&)>& script,
                        std::uint32_t clockSeed = 4242, const std::string& language = "ja");

struct ReplayedGame {
    std::string log;
    ProgramEnd end;
    ReplayFrontEnd::Outcome outcome = ReplayFrontEnd::Outcome::Playing;
    std::string message;
    std::string parseError; // set when the recording was refused before play
};

// Plays a recording back on another day (so that only the date line of the
// log can tell the two apart); `viewer` gives the keys of the person watching.
ReplayedGame replayGame(const std::string& recording,
                        const std::function<void(ScriptedFrontEnd&)>& viewer = {});

// A game log with its date lines taken out.
std::string withoutDateLines(const std::string& log);

} // namespace zelkora::testing
