// The program's own long options. They begin with "--" and are taken out of
// the arguments before the game reads its command line, which never sees
// them; "-H" and every other short option stay the game's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelkora {

// The program's release, beside the game's own version "0.59O"; the build
// gives it from the project's version.
inline constexpr const char* releaseNumber = ZELKORA_RELEASE;
// The game's version, as recordings name it.
inline constexpr const char* gameVersion = "0.59O";

struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool window = false;
    bool inDataDir = false;
    int screenshotScale = 1;
    std::string record;
    std::string replay;
    std::string replayLog;
    int speed = 4;
    bool resume = false;
    int autoAdvance = -1; // seconds; -1: every key wait waits for a key
    bool records = false;
    std::string chart;
    long simulate = 0;
    int game = 4;
    int jobs = 0;    // 0: every core
    std::string csv; // "-": standard output
    std::string logs;
    std::string lang = "ja";
    std::string graphics = "auto";
    // The arguments that are not ours, in their order, for the game.
    std::vector<std::string> gameArguments;
};

// Takes the long options out of argv[1..argc-1]. A long option we do not
// know, or a value it cannot take, gives nothing and a message for the user.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv,
                                                std::string& error);

// The text of "zelkora --help": every long option with what it does.
std::string launchHelpText();
// The text of "zelkora --version".
std::string launchVersionText();

} // namespace zelkora
