// The folders of src/ form one direction: a file includes its own folder and
// the folders below it, never one above. The order is kept here and drawn in
// docs/architecture.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up. The front ends sit side by side above the machine:
// each may use the machine, none another front end, and the machine none.
const std::vector<std::string> layers = {"platform", "state",  "display", "session",
                                         "players",  "engine", "program"};
const std::vector<std::string> frontEnds = {"platform/terminal", "platform/window",
                                            "platform/headless"};

// The folder a path under src/ belongs to: a front end's folder, or its layer.
std::string folderOf(const std::string& relative) {
    for (const std::string& f : frontEnds)
        if (relative.rfind(f + "/", 0) == 0) return f;
    return relative.substr(0, relative.find('/'));
}

int layerIndex(const std::string& folder) {
    std::string layer = folder.substr(0, folder.find('/'));
    auto it = std::find(layers.begin(), layers.end(), layer);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

bool isFrontEnd(const std::string& folder) {
    return std::find(frontEnds.begin(), frontEnds.end(), folder) != frontEnds.end();
}

// Whether a file in folder `from` may include a file of folder `to`.
bool mayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    if (isFrontEnd(to)) return layerIndex(from) > layerIndex("platform");
    if (isFrontEnd(from)) return to == "platform";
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

std::vector<Include> includesUnderSrc() {
    const fs::path src = fs::path(ZELKORA_SOURCE_DIR) / "src";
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

TEST(LayerOrder, EveryFolderUnderSrcHasItsPlace) {
    const fs::path src = fs::path(ZELKORA_SOURCE_DIR) / "src";
    for (const auto& entry : fs::directory_iterator(src)) {
        if (!entry.is_directory()) continue;
        EXPECT_GE(layerIndex(entry.path().filename().string()), 0)
            << entry.path().filename() << " is in no layer";
    }
}

TEST(LayerOrder, NoFileIncludesAFolderAboveItsOwn) {
    std::vector<Include> includes = includesUnderSrc();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << ZELKORA_SOURCE_DIR;
    for (const Include& i : includes) {
        const std::string from = folderOf(i.file), to = folderOf(i.target);
        EXPECT_TRUE(mayInclude(from, to)) << i.file << " includes " << i.target;
    }
}

// The rule itself, on the cases that matter.
TEST(LayerOrder, TheRuleAllowsDownwardsOnly) {
    EXPECT_TRUE(mayInclude("engine", "state"));
    EXPECT_TRUE(mayInclude("display", "platform"));
    EXPECT_TRUE(mayInclude("engine", "platform/terminal"));
    EXPECT_TRUE(mayInclude("platform/window", "platform"));
    EXPECT_FALSE(mayInclude("state", "display"));
    EXPECT_FALSE(mayInclude("display", "session"));
    EXPECT_FALSE(mayInclude("platform", "platform/terminal"));
    EXPECT_FALSE(mayInclude("platform/window", "platform/terminal"));
    EXPECT_FALSE(mayInclude("platform/terminal", "state"));
    EXPECT_FALSE(mayInclude("display", "nowhere"));
}

} // namespace
