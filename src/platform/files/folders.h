// Folders of the player's machine: where the environment says they are, and
// making and entering one.
#pragma once

#include <string>

namespace zelkora {

// The value of the environment variable `name`, or null when it is not set.
const char* environmentValue(const char* name);

// The player's home folder as the password database names it, or null.
const char* homeFromPasswordDatabase();

// Makes the folder where it is missing (parents too, private to the player)
// and makes it the current directory; false with a message for the player
// when that cannot be done.
bool enterFolder(const std::string& folder, std::string& error);

} // namespace zelkora
