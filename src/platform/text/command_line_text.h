// The command-line text as the game reads it.
#pragma once

#include <string>
#include <vector>

namespace zelkora {

// The arguments after the program name joined by single blanks, converted to
// CP932 (a character without a CP932 form becomes "〓"), ASCII letters in upper
// case, blanks removed at both ends.
std::string commandLineText(const std::vector<std::string>& arguments);

} // namespace zelkora
