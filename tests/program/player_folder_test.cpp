#include "program/player_folder.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

TEST(PlayerFolder, PathFromTheEnvironment) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/data", "/home/ren", "/data/zelkora"},
        {"/data/", "/home/ren", "/data/zelkora"},
        {"/", "/home/ren", "/zelkora"},
        {nullptr, "/home/ren", "/home/ren/.local/share/zelkora"},
        {"", "/home/ren", "/home/ren/.local/share/zelkora"},
        // A relative data directory is no data directory at all.
        {"data", "/home/ren", "/home/ren/.local/share/zelkora"},
        {nullptr, "/home/ren//", "/home/ren/.local/share/zelkora"},
        {"/data", nullptr, "/data/zelkora"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {"data", "home", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerFolderPath(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

} // namespace
} // namespace zelkora
