#include "platform/files/folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {
namespace {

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

} // namespace

const char* environmentValue(const char* name) {
    return std::getenv(name);
}

const char* homeFromPasswordDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : nullptr;
}

bool enterFolder(const std::string& folder, std::string& error) {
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

} // namespace zelkora
