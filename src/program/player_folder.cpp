#include "program/player_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes every missing folder along the path, each readable by the player
// only, as the data directory's own folders should be.
bool makeFolders(const std::string& path, std::string& error) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + part + ": " + std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

const char* homeFromPasswordDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : nullptr;
}

} // namespace

std::optional<std::string> playerFolderPath(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return withoutTrailingSlashes(xdgDataHome) + "/zelkora";
    if (isAbsolute(home)) return withoutTrailingSlashes(home) + "/.local/share/zelkora";
    return std::nullopt;
}

bool enterPlayerFolder(const std::string& folder, std::string& error) {
    if (!makeFolders(folder, error)) return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    if (::chdir(folder.c_str()) != 0) {
        error = "cannot enter the folder " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool enterPlayerFolder(std::string& error) {
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) home = homeFromPasswordDatabase();
    std::optional<std::string> folder = playerFolderPath(std::getenv("XDG_DATA_HOME"), home);
    if (!folder) {
        error = "no folder of the player's own: neither XDG_DATA_HOME nor HOME names one";
        return false;
    }
    return enterPlayerFolder(*folder, error);
}

} // namespace zelkora
