// Playing on a front end as the program's options ask: a plain game, a game
// that is recorded as it goes, or a recording played back. Any front end
// works: the recorder and the replay sit between it and the machine.
#pragma once

#include "platform/machine/front_end.h"
#include "platform/recording/recording_format.h"
#include "program/launch_options.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelkora {

// What is settled before the front end opens: the recording to play back
// (read and checked whole) or the seed a recorded game will start from.
struct PlayPlan {
    std::optional<Recording> replay;
    std::uint32_t seed = 0;
    std::string commandLine; // CP932, as the game reads it
    std::string language;    // of the game's texts: a replay takes the recorded one
};

// Nothing, with a message for the user, when the options cannot be played
// (a recording that cannot be read or does not fit this game).
std::optional<PlayPlan> planPlay(const LaunchOptions& options, std::string& error);

struct PlayOutcome {
    int exitStatus = 0;
    std::string message; // for the user once the front end is closed
};

PlayOutcome playOn(FrontEnd& shown, const PlayPlan& plan, const LaunchOptions& options);

} // namespace zelkora
