// Commands for the shell, as the end-to-end tests run their tools.
#pragma once

#include <string>

namespace zelkora::testing {

// A text quoted for sh, whatever it holds.
std::string shellQuoted(const std::string& text);
// Runs a shell command; its standard output.
std::string shellOutput(const std::string& command);

struct CommandRun {
    std::string output; // standard output and error
    int status = -1;    // 137 for one that was ended
};
// Runs a shell command, ended after `seconds` when it has not ended by then,
// so that a program that waits or grows for ever is stopped soon.
CommandRun runCommand(const std::string& command, int seconds);

} // namespace zelkora::testing
