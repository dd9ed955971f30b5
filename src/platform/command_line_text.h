// The command-line text as the game reads it.
#pragma once

#include <string>

namespace zelkora {

// The arguments after the program name joined by single blanks, converted to
// CP932 (a character without a CP932 form becomes "?"), ASCII letters in upper
// case, blanks removed at both ends.
std::string commandLineText(int argc, const char* const* argv);

} // namespace zelkora
