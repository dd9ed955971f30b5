// The folders of src/ form one direction: a file includes its own folder and
// the folders below it, never one above. The order is kept here and drawn in
// docs/architecture.md.
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers, from the bottom up.
const std::vector<std::string> layers = {"platform", "state",  "display", "session",
                                         "players",  "engine", "program"};
// The rooms of the platform, from the bottom up; "platform" itself is the few
// files at its root, which every room may use.
const std::vector<std::string> platformRooms = {"platform",         "platform/text",
                                                "platform/files",   "platform/machine",
                                                "platform/picture", "platform/recording"};
// The front ends sit side by side on the platform: each uses the platform's
// rooms and nothing else, none another front end, and only the program,
// which picks one, includes them.
const std::vector<std::string> frontEnds = {"platform/terminal", "platform/window",
                                            "platform/headless", "platform/web"};

bool isIn(const std::vector<std::string>& list, const std::string& folder) {
    return std::find(list.begin(), list.end(), folder) != list.end();
}

int indexIn(const std::vector<std::string>& list, const std::string& folder) {
    auto it = std::find(list.begin(), list.end(), folder);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The folder a path under src/ belongs to: a front end, a room of the
// platform, or a layer.
std::string folderOf(const std::string& relative) {
    const std::string::size_type top = relative.find('/');
    if (relative.substr(0, top) == "platform") {
        const std::string::size_type second = relative.find('/', top + 1);
        if (second != std::string::npos) return relative.substr(0, second);
    }
    return relative.substr(0, top);
}

int layerIndex(const std::string& folder) {
    return indexIn(layers, folder.substr(0, folder.find('/')));
}

// Whether a file in folder `from` may include a file of folder `to`.
bool mayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    if (isIn(frontEnds, to)) return from == "program";
    if (isIn(frontEnds, from)) return isIn(platformRooms, to);
    if (isIn(platformRooms, from))
        return isIn(platformRooms, to) &&
               indexIn(platformRooms, to) <= indexIn(platformRooms, from);
    return layerIndex(to) >= 0 && layerIndex(to) <= layerIndex(from);
}

// The file of an #include "..." line, or nothing.
std::string quotedInclude(const std::string& line) {
    const std::string directive = "#include \"";
    if (line.rfind(directive, 0) != 0) return {};
    const auto end = line.find('"', directive.size());
    return end == std::string::npos ? std::string{}
                                    : line.substr(directive.size(), end - directive.size());
}

struct Include {
    std::string file, target;
};

std::vector<Include> includesUnder(const fs::path& src) {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::string target = quotedInclude(line);
            if (!target.empty())
                found.push_back({fs::relative(entry.path(), src).generic_string(), target});
        }
    }
    return found;
}

// Every include of the tree under `src` that runs against the order, as
// "file includes target".
std::vector<std::string> wrongIncludes(const fs::path& src) {
    std::vector<std::string> wrong;
    for (const Include& i : includesUnder(src))
        if (!mayInclude(folderOf(i.file), folderOf(i.target)))
            wrong.push_back(i.file + " includes " + i.target);
    return wrong;
}

const fs::path sourceTree = fs::path(ZELKORA_SOURCE_DIR) / "src";

TEST(LayerOrder, EveryFolderUnderSrcHasItsPlace) {
    for (const auto& entry : fs::directory_iterator(sourceTree)) {
        if (!entry.is_directory()) continue;
        EXPECT_GE(layerIndex(entry.path().filename().string()), 0)
            << entry.path().filename() << " is in no layer";
    }
    for (const auto& entry : fs::directory_iterator(sourceTree / "platform")) {
        if (!entry.is_directory()) continue;
        const std::string room = "platform/" + entry.path().filename().string();
        EXPECT_TRUE(isIn(platformRooms, room) || isIn(frontEnds, room))
            << room << " is neither a room of the platform nor a front end";
    }
}

TEST(LayerOrder, NoFileIncludesAFolderAboveItsOwn) {
    ASSERT_GT(includesUnder(sourceTree).size(), 100u)
        << "the sources were not found under " << ZELKORA_SOURCE_DIR;
    for (const std::string& wrong : wrongIncludes(sourceTree))
        ADD_FAILURE() << wrong;
}

// The checker on a tree of one file: the first entry is the include that once
// passed unseen, and must be refused.
TEST(LayerOrder, TheCheckerRefusesAnIncludeAgainstTheOrder) {
    struct Case {
        const char* file;
        const char* target;
        bool refused;
    };
    const Case cases[] = {
        {"state/scoring.cpp", "platform/terminal/terminal.h", true},
        {"engine/game_flow.cpp", "platform/headless/headless_front_end.h", true},
        {"program/main.cpp", "platform/window/window.h", false},
        {"platform/window/window.cpp", "platform/terminal/terminal.h", true},
        {"platform/terminal/terminal.cpp", "platform/picture/screenshot.h", false},
        {"platform/headless/headless_front_end.cpp", "state/context.h", true},
        {"platform/machine/machine.h", "platform/picture/picture.h", true},
        {"platform/picture/compositor.h", "platform/machine/text_screen.h", false},
        {"platform/text/catalog.cpp", "platform/files/files.h", true},
        {"platform/shared_library.cpp", "platform/machine/clock.h", true},
        {"display/console.cpp", "platform/machine/machine.h", false},
        {"state/courses.cpp", "display/console.h", true},
        {"engine/cards.cpp", "program/launch_options.h", true},
        {"display/console.cpp", "nowhere/file.h", true},
    };
    for (const Case& c : cases) {
        zelkora::testing::TempDirectory tree;
        const fs::path file = tree.path() / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#include \"" << c.target << "\"\n";
        EXPECT_EQ(!wrongIncludes(tree.path()).empty(), c.refused)
            << c.file << " including " << c.target;
    }
}

} // namespace
