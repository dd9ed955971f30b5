// The window as a person sees it: the built program on a virtual display,
// keys typed into its window, and the window's pixels read back and laid
// beside the picture the compositor makes of the same moment in-process.
#include "e2e/desktop_actions.h"
#include "e2e/expected_moments.h"
#include "e2e/shell.h"
#include "e2e/virtual_display.h"
#include "e2e/whole_game_support.h"
#include "platform/picture/cell_composition.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/png_file.h"
#include "support/file_contents.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

constexpr int windowScale = 2;
const std::string seedOption = "S7";

// The window's pixels, 8-bit RGB, row by row.
struct WindowPixels {
    int width = 0, height = 0;
    std::string rgb;
};

class ProgramWindow {
  public:
    ProgramWindow(const VirtualDisplay& display, const std::filesystem::path& directory,
                  const std::string& option = seedOption)
        : display_(display), directory_(directory),
          program_(display, {ZELKORA_BINARY, "--window", option}, directory) {
        id_ = display_.run("timeout 20 xdotool search --sync --pid " +
                           std::to_string(program_.pid()) + " 2>/dev/null | head -n 1");
        while (!id_.empty() && (id_.back() == '\n' || id_.back() == ' '))
            id_.pop_back();
        if (!id_.empty()) display_.run("xdotool windowfocus --sync " + id_ + " 2>/dev/null");
    }

    bool found() const { return !id_.empty(); }
    std::string title() const {
        std::string name = display_.run("xdotool getwindowname " + id_ + " 2>/dev/null");
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        return name;
    }
    // As a desktop's close button does.
    bool close() { return askWindowToClose(display_.name(), id_); }
    DisplayProgram& program() { return program_; }

    // Text as a person types it, then Enter.
    void answer(const std::string& text) {
        type(text);
        key("Return");
    }
    void type(const std::string& text) {
        display_.run("xdotool type --delay 30 " + shellQuoted(text));
    }
    void key(const std::string& name) { display_.run("xdotool key --delay 30 " + name); }

    WindowPixels pixels() const {
        WindowPixels shot;
        std::string geometry = display_.run("xdotool getwindowgeometry " + id_ + " 2>/dev/null");
        if (auto at = geometry.find("Geometry: "); at != std::string::npos)
            std::sscanf(geometry.c_str() + at + 10, "%dx%d", &shot.width, &shot.height);
        std::filesystem::path raw = directory_ / ".window.rgb";
        display_.run("import -window " + id_ + " -depth 8 rgb:" + shellQuoted(raw.string()) +
                     " 2>/dev/null");
        shot.rgb = fileContents(raw);
        return shot;
    }

  private:
    const VirtualDisplay& display_;
    std::filesystem::path directory_;
    DisplayProgram program_;
    std::string id_;
};

// Whether the window's pixels of the picture's pixel (x, y) all show its
// colour.
bool showsPixel(const WindowPixels& shot, const Picture& picture, int x, int y,
                int scale = windowScale) {
    Rgb want = picture.rgb(x, y);
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) {
            auto at =
                static_cast<std::size_t>(((y * scale + dy) * shot.width + x * scale + dx) * 3);
            if (static_cast<std::uint8_t>(shot.rgb[at]) != want.red ||
                static_cast<std::uint8_t>(shot.rgb[at + 1]) != want.green ||
                static_cast<std::uint8_t>(shot.rgb[at + 2]) != want.blue)
                return false;
        }
    return true;
}

bool hasPictureSize(const WindowPixels& shot, int scale = windowScale) {
    const int width = Picture::width * scale, height = Picture::height * scale;
    return shot.width == width && shot.height == height &&
           shot.rgb.size() == static_cast<std::size_t>(width * height * 3);
}

// The picture's pixels that the window does not show; all of them when its
// size is not the picture's at the window's scale.
long differingPixels(const WindowPixels& shot, const Picture& picture, int scale = windowScale) {
    if (!hasPictureSize(shot, scale)) return long{Picture::width} * Picture::height;
    long differing = 0;
    for (int y = 0; y < Picture::height; ++y)
        for (int x = 0; x < Picture::width; ++x)
            differing += showsPixel(shot, picture, x, y, scale) ? 0 : 1;
    return differing;
}

// Beside the test's output: what the window showed, what it should have
// shown, and in white the pixels where they differ.
void writeDifference(const WindowPixels& shot, const Picture& expected,
                     const VirtualDisplay& display, const std::string& name,
                     int scale = windowScale) {
    std::filesystem::path out = std::filesystem::current_path();
    std::filesystem::path raw = out / (name + "-actual.rgb");
    std::ofstream(raw, std::ios::binary) << shot.rgb;
    display.run("convert -size " + std::to_string(shot.width) + "x" + std::to_string(shot.height) +
                " -depth 8 rgb:" + shellQuoted(raw.string()) + " " +
                shellQuoted((out / (name + "-actual.png")).string()) + " 2>/dev/null");
    std::filesystem::remove(raw);
    std::string error;
    writePng(out / (name + "-expected.png"), expected, scale, error);
    if (!hasPictureSize(shot, scale)) return;
    Picture difference;
    for (int y = 0; y < Picture::height; ++y)
        for (int x = 0; x < Picture::width; ++x)
            difference.at(x, y) = showsPixel(shot, expected, x, y, scale) ? 0 : 7;
    writePng(out / (name + "-difference.png"), difference, scale, error);
}

// Waits until the window shows one of the pictures (blinking text may be
// in either phase when the window is read); a failure is shown against the
// nearer one.
::testing::AssertionResult showsPicture(const ProgramWindow& window,
                                        const std::vector<Picture>& pictures,
                                        const VirtualDisplay& display, const std::string& name,
                                        int scale = windowScale) {
    WindowPixels shot;
    const Picture* nearest = &pictures.front();
    long fewest = 0;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
        shot = window.pixels();
        fewest = differingPixels(shot, *nearest, scale);
        for (const Picture& p : pictures)
            if (long n = differingPixels(shot, p, scale); n < fewest) {
                fewest = n;
                nearest = &p;
            }
        if (fewest == 0) return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < deadline);
    writeDifference(shot, *nearest, display, name, scale);
    return ::testing::AssertionFailure()
           << "the window (" << shot.width << "x" << shot.height << ") differs from the "
           << "composed picture in " << fewest << " pixels; see " << name
           << "-actual.png, -expected.png and -difference.png";
}

// The composed pictures of the moment `keys` lead to, in both phases of
// the blinking text.
enum class Cursor { Hidden, Shown };

std::vector<Picture> picturesAt(const std::function<void(ScriptedFrontEnd&)>& keys,
                                Cursor cursor = Cursor::Hidden) {
    ExpectedMoment moment = momentAfter(seedOption, keys);
    if (cursor == Cursor::Shown)
        for (Picture& p : moment.pictures)
            drawCursor(p, moment.screen);
    return moment.pictures;
}

// The keys from the title to the first card prompt of a training race of
// one player, in the window and for the game in-process.
void startTrainingAlone(ProgramWindow& window) {
    window.type("x");
    for (const char* answer : {"1", "1", "1", "1"})
        window.answer(answer);
    window.key("Return");
}
void startTrainingAlone(ScriptedFrontEnd& keys) {
    keys.press().type("1").type("1").type("1").type("1").enter();
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display.running()) GTEST_SKIP() << display.failure();
    }
    // Keys typed before the title is up would be thrown away with the keys
    // pressed before it.
    ::testing::AssertionResult showsTheTitle(const ProgramWindow& window) {
        return showsPicture(window, picturesAt([](ScriptedFrontEnd&) {}), display, "window-title");
    }

    // Plays from the title to the first card prompt of a training race
    // alone, where the log is open.
    ::testing::AssertionResult reachTheFirstCardPrompt(ProgramWindow& window) {
        if (auto title = showsTheTitle(window); !title) return title;
        startTrainingAlone(window);
        auto prompt =
            picturesAt([](ScriptedFrontEnd& keys) { startTrainingAlone(keys); }, Cursor::Shown);
        return showsPicture(window, prompt, display, "window-card-prompt");
    }

    VirtualDisplay display;
    TempDir dir;
};

// A person starts a training race alone and plays the first card; at the
// key after its announcement the window shows the chart, the hand and the
// message pixel for pixel as composed. Ctrl+C and "y" end the program.
TEST_F(Window, ShowsTheComposedPictureOfAPlayedTurnPixelForPixel) {
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();

    // The title's blinking lines are seen shown and hidden in turn.
    auto title = picturesAt([](ScriptedFrontEnd&) {});
    EXPECT_TRUE(showsPicture(window, {title[0]}, display, "window-title-shown"));
    EXPECT_TRUE(showsPicture(window, {title[1]}, display, "window-title-hidden"));

    startTrainingAlone(window);
    window.answer("1");
    auto firstCard = picturesAt([](ScriptedFrontEnd& keys) {
        startTrainingAlone(keys);
        keys.type("1");
    });
    EXPECT_TRUE(showsPicture(window, firstCard, display, "window-first-card"));

    window.key("ctrl+c");
    window.answer("y");
    EXPECT_EQ(window.program().waitForExit(20s), 0) << window.program().output();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "ZELKORA.LOG"));
}

// The window is named for the game in the language it plays in.
TEST_F(Window, ItsTitleIsTheGamesNameInItsLanguage) {
    for (auto [option, title] : {std::pair{seedOption, "ゼルコラ"}, {"--lang=en", "Zelkora"}}) {
        ProgramWindow window(display, dir.path(), option);
        ASSERT_TRUE(window.found()) << window.program().output();
        EXPECT_EQ(window.title(), title) << option;
    }
}

// F12 saves the picture the window shows, and the game does not see the
// key: the title still waits for one.
TEST_F(Window, F12SavesThePictureItShows) {
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    auto title = picturesAt([](ScriptedFrontEnd&) {});
    ASSERT_TRUE(showsPicture(window, title, display, "window-title"));
    window.key("F12");
    // The file is whole once it reads as a picture.
    std::filesystem::path saved;
    Picture picture;
    std::string error = "no PNG file was written";
    for (int i = 0; i < 100 && !error.empty(); ++i) {
        std::this_thread::sleep_for(100ms);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == ".png") saved = entry.path();
        if (!saved.empty() && readPng(saved, picture, error)) error.clear();
    }
    ASSERT_EQ(error, "") << window.program().output();
    EXPECT_EQ(saved.filename().string().rfind("ZELKORA-", 0), 0u) << saved;
    EXPECT_TRUE(picture == title[0] || picture == title[1]);
    EXPECT_TRUE(showsPicture(window, title, display, "window-title-after-f12"));
}

// A name typed through the window: the Japanese reaches the game as CP932,
// the character it cannot hold is left out, and the line being typed shows
// the text cursor.
TEST_F(Window, TypedJapaneseReachesTheGameAndWhatItCannotHoldIsLeftOut) {
    const std::string name = "ゼル\U0001F600コラ①";
    ASSERT_TRUE(addKeysFor(display.name(), name));
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    ASSERT_TRUE(showsTheTitle(window));
    window.type("x");
    for (const char* answer : {"1", "1", "2", "1"})
        window.answer(answer);
    window.answer(name);
    auto confirmation = picturesAt(
        [](ScriptedFrontEnd& keys) {
            keys.press().type("1").type("1").type("2").type("1").type("ゼルコラ①");
        },
        Cursor::Shown);
    EXPECT_TRUE(showsPicture(window, confirmation, display, "window-typed-name"));
}

// Closed at the card prompt, the window asks the interruption question;
// closed again before it is answered, the game ends the orderly way with
// its log.
TEST_F(Window, ClosingAsksWhetherToStopAndClosingAgainEndsTheGame) {
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    ASSERT_TRUE(reachTheFirstCardPrompt(window));

    ASSERT_TRUE(window.close());
    auto question = picturesAt(
        [](ScriptedFrontEnd& keys) {
            startTrainingAlone(keys);
            keys.interrupt();
        },
        Cursor::Shown);
    EXPECT_TRUE(showsPicture(window, question, display, "window-close-question"));
    EXPECT_EQ(window.program().waitForExit(500ms), -1) << "ended without asking";

    ASSERT_TRUE(window.close());
    EXPECT_EQ(window.program().waitForExit(20s), 0) << window.program().output();
    EXPECT_GT(std::filesystem::file_size(dir.path() / "ZELKORA.LOG"), 0u);
}

// SIGTERM (a desktop's logout, kill) ends the game at its next wait, the
// log written and closed.
TEST_F(Window, SigtermEndsTheGameTheOrderlyWay) {
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    ASSERT_TRUE(reachTheFirstCardPrompt(window));
    ::kill(window.program().pid(), SIGTERM);
    EXPECT_EQ(window.program().waitForExit(20s), 128 + SIGTERM) << window.program().output();
    EXPECT_GT(std::filesystem::file_size(dir.path() / "ZELKORA.LOG"), 0u);
}

// SIGINT from outside ends the game the orderly way too, with its own
// status, not SIGTERM's.
TEST_F(Window, SigintEndsTheGameWithItsOwnStatus) {
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    ASSERT_TRUE(reachTheFirstCardPrompt(window));
    ::kill(window.program().pid(), SIGINT);
    EXPECT_EQ(window.program().waitForExit(20s), 128 + SIGINT) << window.program().output();
    EXPECT_GT(std::filesystem::file_size(dir.path() / "ZELKORA.LOG"), 0u);
}

// On a large desktop the window opens at the largest whole scale that
// leaves room around it: 2560x1600 on 3840x2160, not a ninth of the screen.
TEST(WindowOnALargeScreen, OpensAtTheLargestScaleThatFitsComfortably) {
    VirtualDisplay display("3840x2160x24");
    if (!display.running()) GTEST_SKIP() << display.failure();
    TempDir dir;
    ProgramWindow window(display, dir.path());
    ASSERT_TRUE(window.found()) << window.program().output();
    // The title, pixel for pixel at scale 4 in a window of 2560x1600.
    EXPECT_TRUE(
        showsPicture(window, picturesAt([](ScriptedFrontEnd&) {}), display, "window-4k-title", 4));
}

TEST(WindowWithoutADisplay, EndsAtOnceWithAMessageAndStatusOne) {
    TempDir dir;
    std::string output = shellOutput(
        "cd " + shellQuoted(dir.path().string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
        shellQuoted(ZELKORA_BINARY) + " --window </dev/null 2>&1; echo \"status $?\"");
    EXPECT_NE(output.find("--window needs a display"), std::string::npos) << output;
    EXPECT_NE(output.find("status 1\n"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZELKORA.LOG"));
}

} // namespace
} // namespace zelkora::testing
