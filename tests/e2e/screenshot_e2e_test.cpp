// F12 in the terminal: the picture of the screen as the machine showed it,
// saved whole in the current directory, or not at all, while the game goes
// on untouched.
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"
#include "platform/picture/compositor.h"
#include "platform/picture/png_file.h"
#include "support/game_harness.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::filesystem::path> screenshotsIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".png") found.push_back(entry.path());
    return found;
}

// The screenshot, once it has been written whole.
std::optional<Picture> awaitScreenshot(const std::filesystem::path& dir) {
    for (auto deadline = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
        std::vector<std::filesystem::path> files = screenshotsIn(dir);
        Picture picture;
        std::string error;
        if (files.size() == 1 && readPng(files[0], picture, error)) return picture;
    }
    return std::nullopt;
}

bool isScreenshotName(const std::string& name) {
    const std::string shape = "ZELKORA-99999999-999999.png";
    if (name.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(name[i]))
                            : name[i] != shape[i])
            return false;
    return true;
}

// The title as the compositor makes it in-process, in both blink phases.
std::array<Picture, 2> composedTitle() {
    GameHarness h;
    Font font = Font::installed();
    std::array<Picture, 2> pictures;
    h.keys.check([&] {
        composePicture(pictures[0], h.machine.screen, h.machine.plane, font, BlinkPhase::Shown);
        composePicture(pictures[1], h.machine.screen, h.machine.plane, font, BlinkPhase::Hidden);
    });
    h.runProgram();
    return pictures;
}

TEST(Screenshot, F12InTheTerminalSavesTheComposedPictureAndTheGameGoesOn) {
    TempDir dir;
    TmuxSession s(std::string(ZELKORA_BINARY), dir.path());
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    std::string title = s.screen();
    s.key("F12");

    std::optional<Picture> shot = awaitScreenshot(dir.path());
    ASSERT_TRUE(shot) << "no screenshot in " << dir.path();
    EXPECT_TRUE(isScreenshotName(screenshotsIn(dir.path())[0].filename().string()))
        << screenshotsIn(dir.path())[0];
    std::array<Picture, 2> composed = composedTitle();
    EXPECT_TRUE(*shot == composed[0] || *shot == composed[1])
        << "the screenshot is not the compositor's picture of the title";

    // Nothing was shown, and F12 was no key of the game: the title still
    // waits for its key.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(s.screen(), title);
    quitFromTheTitle(s);
}

// F12 on a full disk: the bell, and no file at all, not even an empty one
// that would take the second's name; with room again the next F12 writes a
// whole picture.
TEST(Screenshot, F12OnAFullDiskLeavesNoFileAndTheNextOneIsWhole) {
    TempDir dir;
    MountedDisk disk(dir.path(), 64 * 4096);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    TmuxSession s(std::string(ZELKORA_BINARY), dir.path());
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    disk.fill();
    s.key("F12");
    std::this_thread::sleep_for(1500ms);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (!entry.path().filename().string().starts_with(".tmux-"))
            names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"FILLER"});

    std::filesystem::remove(dir.path() / "FILLER");
    s.key("F12");
    ASSERT_TRUE(awaitScreenshot(dir.path())) << "no whole screenshot in " << dir.path();
    EXPECT_EQ(screenshotsIn(dir.path()).size(), 1u);
    quitFromTheTitle(s);
}

} // namespace
} // namespace zelkora::testing
