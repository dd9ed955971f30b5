// Commands for the shell, as the end-to-end tests run their tools.
#pragma once

#include <string>

namespace zelkora::testing {

// A text quoted for sh, whatever it holds.
std::string shellQuoted(const std::string& text);
// Runs a shell command; its standard output.
std::string shellOutput(const std::string& command);

} // namespace zelkora::testing
