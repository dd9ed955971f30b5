#include "program/player_folder.h"

#include "platform/files/folders.h"

namespace zelkora {
namespace {

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::optional<std::string> playerFolderPath(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return withoutTrailingSlashes(xdgDataHome) + "/zelkora";
    if (isAbsolute(home)) return withoutTrailingSlashes(home) + "/.local/share/zelkora";
    return std::nullopt;
}

bool enterPlayerFolder(std::string& error) {
    const char* home = environmentValue("HOME");
    if (!isAbsolute(home)) home = homeFromPasswordDatabase();
    std::optional<std::string> folder = playerFolderPath(environmentValue("XDG_DATA_HOME"), home);
    if (!folder) {
        error = "no folder of the player's own: neither XDG_DATA_HOME nor HOME names one";
        return false;
    }
    return enterFolder(*folder, error);
}

} // namespace zelkora
