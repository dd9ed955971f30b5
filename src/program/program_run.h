// Playing on a front end as the program's options ask: a plain game, a game
// that is recorded as it goes, a recording played back, or a game left
// unfinished played on. Any front end works: the recorders, the replay, the
// catch-up of a resumed game and the auto-advance sit between it and the
// machine.
#pragma once

#include "platform/machine/clock.h"
#include "platform/machine/front_end.h"
#include "platform/recording/recording_format.h"
#include "program/launch_options.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zelkora {

// What is settled before the front end opens: the recording to play back
// (read and checked whole), the unfinished game to play on, or the seed a
// recorded game will start from.
struct PlayPlan {
    std::optional<Recording> replay;
    std::optional<Recording> resumed;
    std::uint32_t seed = 0;
    std::string commandLine; // CP932, as the game reads it
    std::string language;    // of the game's texts: a replay takes the recorded one
};

// Where the game is played: the folder of its log, which also holds the
// unfinished game and the records, and the clock of its dates (the
// system's when none is given).
struct PlayPlace {
    std::filesystem::path directory = ".";
    const Clock* clock = nullptr;
};

// Nothing, with a message for the user, when the options cannot be played
// (a recording that cannot be read or does not fit this game).
std::optional<PlayPlan> planPlay(const LaunchOptions& options, std::string& error,
                                 const PlayPlace& place = {});

struct PlayOutcome {
    int exitStatus = 0;
    std::string message; // for the user once the front end is closed
    // Told after the message: how a game left unfinished goes on.
    std::string lastWords;
};

PlayOutcome playOn(FrontEnd& shown, const PlayPlan& plan, const LaunchOptions& options,
                   const PlayPlace& place = {});

} // namespace zelkora
