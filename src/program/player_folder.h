// The player's own folder, where a game started from the desktop keeps its
// log, the log's backups, screenshots and character files: "zelkora" under
// the XDG data directory ($XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include <optional>
#include <string>

namespace zelkora {

// The folder for these values of XDG_DATA_HOME and HOME (either may be
// null). A relative or empty XDG_DATA_HOME is no data directory and is passed
// over; without a usable HOME there is no folder.
std::optional<std::string> playerFolderPath(const char* xdgDataHome, const char* home);

// Makes the folder of playerFolderPath, from the environment (HOME falling
// back to the password database), where it is missing and enters it; false
// with a message for the player when that cannot be done.
bool enterPlayerFolder(std::string& error);

} // namespace zelkora
