// The game menu's prompt as the tests wait for it: the listed games, then 9
// to quit. A game added to the menu's list changes it here, for every test.
#pragma once

#include <string>

namespace zelkora::testing {

inline const std::string menuPrompt = "(1-4,9)?";

} // namespace zelkora::testing
