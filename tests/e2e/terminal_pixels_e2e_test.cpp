// Terminals that show pixels, as a person sees them: the built program in
// xterm (sixel) and in kitty (its graphics protocol) on a virtual display,
// played to the first chart, the terminal's window read back and laid
// beside the picture F12 saves of the same moment.
#include "e2e/shell.h"
#include "e2e/virtual_display.h"
#include "e2e/whole_game_support.h"
#include "platform/picture/png_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool installed(const std::string& program) {
    return !shellOutput("command -v " + program + " 2>/dev/null").empty();
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A terminal on the display running the game to the first chart of an
// advanced race of three players.
class TerminalOnDisplay {
  public:
    TerminalOnDisplay(const VirtualDisplay& display, const std::filesystem::path& directory,
                      const std::vector<std::string>& command, const std::string& title)
        : display_(display), directory_(directory), program_(display, command, directory) {
        id_ = trimmed(display_.run("timeout 20 xdotool search --sync --name " + shellQuoted(title) +
                                   " 2>/dev/null | head -n 1"));
        if (!id_.empty()) display_.run("xdotool windowfocus --sync " + id_ + " 2>/dev/null");
    }

    bool found() const { return !id_.empty(); }
    std::string output() const { return program_.output(); }
    void type(const std::string& keys) {
        display_.run("xdotool type --delay 40 " + shellQuoted(keys));
    }
    void key(const std::string& name) { display_.run("xdotool key --delay 40 " + name); }

    // Title, the advanced game, the set-up as it stands, the greetings.
    void playToTheFirstChart() {
        std::this_thread::sleep_for(1500ms);
        type("x");
        std::this_thread::sleep_for(700ms);
        type("4");
        key("Return");
        std::this_thread::sleep_for(700ms);
        key("Return");
        std::this_thread::sleep_for(700ms);
        type("x");
        std::this_thread::sleep_for(1500ms);
    }

    // F12 twice, three quarters of a second apart, so that blinking text is
    // in both its phases: the pictures the game saves, once they are on the
    // disk.
    std::vector<Picture> savedPictures() {
        key("F12");
        std::this_thread::sleep_for(750ms);
        key("F12");
        std::vector<Picture> pictures;
        for (int tries = 0; tries < 50 && pictures.size() < 2; ++tries) {
            std::this_thread::sleep_for(100ms);
            pictures.clear();
            for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
                Picture picture;
                std::string error;
                if (entry.path().extension() == ".png" && readPng(entry.path(), picture, error))
                    pictures.push_back(picture);
            }
        }
        return pictures;
    }

    // The window's pixels, 8-bit RGB row by row.
    struct Pixels {
        int width = 0, height = 0;
        std::string rgb;
        Rgb at(int x, int y) const {
            std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
            return {static_cast<std::uint8_t>(rgb[i]), static_cast<std::uint8_t>(rgb[i + 1]),
                    static_cast<std::uint8_t>(rgb[i + 2])};
        }
    };
    Pixels pixels() const {
        Pixels shot;
        std::string geometry = display_.run("xdotool getwindowgeometry " + id_ + " 2>/dev/null");
        if (auto at = geometry.find("Geometry: "); at != std::string::npos)
            std::sscanf(geometry.c_str() + at + 10, "%dx%d", &shot.width, &shot.height);
        std::filesystem::path raw = directory_ / ".terminal.rgb";
        display_.run("import -window " + id_ + " -depth 8 rgb:" + shellQuoted(raw.string()) +
                     " 2>/dev/null");
        shot.rgb = readFile(raw);
        return shot;
    }

    // What the terminal holds as text, where it can say (kitty).
    std::string text(const std::string& command) const { return display_.run(command); }

  private:
    const VirtualDisplay& display_;
    std::filesystem::path directory_;
    DisplayProgram program_;
    std::string id_;
};

// The chart's own area, left of the goal's label and the panel, whose
// marks of the player at turn blink.
constexpr int chartColumns = 63;
constexpr int chartRows = 20;

struct Comparison {
    int cells = 0, differing = 0, coloured = 0;
    std::string first;
};

// Whether the window's cell shows the picture's cell scaled to the window's
// cells (nearest pixel); the first pixel that differs otherwise.
std::optional<std::string> cellDiffers(const TerminalOnDisplay::Pixels& shot,
                                       const Picture& picture, int row, int column, int cellWidth,
                                       int cellHeight, bool& coloured) {
    for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
        for (int x = (column - 1) * cellWidth; x < column * cellWidth; ++x) {
            const Rgb want =
                digitalColours[picture.at(x * 640 / (80 * cellWidth), y * 400 / (25 * cellHeight)) &
                               7];
            coloured = coloured || want != Rgb{};
            if (shot.at(x, y) != want)
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       " pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return std::nullopt;
}

// Cell by cell inside the chart: the window against the pictures, a cell
// agreeing when it shows one of them exactly. `skip` leaves out cells the
// terminal draws itself (its own text).
template <typename Skip>
Comparison compareChart(const TerminalOnDisplay::Pixels& shot, const std::vector<Picture>& pictures,
                        int cellWidth, int cellHeight, Skip skip) {
    Comparison c;
    for (int row = 1; row <= chartRows; ++row)
        for (int column = 1; column <= chartColumns; ++column) {
            if (skip(row, column)) continue;
            ++c.cells;
            bool coloured = false, agrees = false;
            std::optional<std::string> difference;
            for (const Picture& picture : pictures) {
                difference =
                    cellDiffers(shot, picture, row, column, cellWidth, cellHeight, coloured);
                agrees = agrees || !difference;
            }
            if (!agrees && c.first.empty()) c.first = *difference;
            c.differing += agrees ? 0 : 1;
            c.coloured += coloured ? 1 : 0;
        }
    return c;
}

TEST(TerminalPixels, XtermWithSixelShowsThePictureOfTheMachine) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << display.failure();
    if (!installed("xterm")) GTEST_SKIP() << "xterm is not installed";
    TempDir dir;
    // No border, so the text area starts at the window's corner; window
    // operations allowed, so that xterm tells its cell size.
    TerminalOnDisplay xterm(display, dir.path(), {"/usr/bin/env", "xterm",
                                                  "-ti",          "vt340",
                                                  "-b",           "0",
                                                  "-xrm",         "XTerm*allowWindowOps: true",
                                                  "-fa",          "Monospace",
                                                  "-fs",          "10",
                                                  "-geometry",    "80x25+0+0",
                                                  "-title",       "zelkora-sixel",
                                                  "-e",           ZELKORA_BINARY,
                                                  "-S7",          "-N3"},
                            "zelkora-sixel");
    ASSERT_TRUE(xterm.found());
    xterm.playToTheFirstChart();
    std::vector<Picture> pictures = xterm.savedPictures();
    ASSERT_EQ(pictures.size(), 2u) << "F12 saved no pictures";
    TerminalOnDisplay::Pixels shot = xterm.pixels();
    ASSERT_GT(shot.width, 0);
    const int cellWidth = shot.width / 80, cellHeight = shot.height / 25;
    ASSERT_GT(cellWidth, 0);
    Comparison c =
        compareChart(shot, pictures, cellWidth, cellHeight, [](int, int) { return false; });
    EXPECT_EQ(c.cells, chartRows * chartColumns);
    EXPECT_GT(c.coloured, 100) << "the chart is not on the screen";
    EXPECT_EQ(c.differing, 0) << "first at " << c.first;
}

// kitty draws the text itself with its own font and lays the plane under
// it: every cell that holds no text shows the picture exactly.
TEST(TerminalPixels, KittyShowsTheChartUnderItsText) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << display.failure();
    if (!installed("kitty")) GTEST_SKIP() << "kitty is not installed";
    TempDir dir;
    // A socket's path must be short.
    const std::string socket = "/tmp/zelkora-kitty-" + std::to_string(::getpid());
    TerminalOnDisplay kitty(display, dir.path(),
                            {"/usr/bin/env",
                             "LIBGL_ALWAYS_SOFTWARE=1",
                             "kitty",
                             "--title",
                             "zelkora-kitty",
                             "-o",
                             "allow_remote_control=yes",
                             "--listen-on",
                             "unix:" + socket,
                             "-o",
                             "remember_window_size=no",
                             "-o",
                             "initial_window_width=80c",
                             "-o",
                             "initial_window_height=25c",
                             "-o",
                             "window_padding_width=0",
                             "-o",
                             "placement_strategy=top-left",
                             ZELKORA_BINARY,
                             "-S7",
                             "-N3"},
                            "zelkora-kitty");
    if (!kitty.found())
        GTEST_SKIP() << "kitty does not start on this display (it needs OpenGL): "
                     << kitty.output();
    kitty.playToTheFirstChart();
    std::vector<Picture> pictures = kitty.savedPictures();
    ASSERT_EQ(pictures.size(), 2u) << "F12 saved no pictures";
    TerminalOnDisplay::Pixels shot = kitty.pixels();
    std::string text =
        kitty.text("kitty @ --to unix:" + shellQuoted(socket) + " get-text 2>/dev/null");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    ASSERT_GE(lines.size(), 20u) << text;
    // The columns of each line that hold a character (two for a wide one).
    auto holdsText = [&](int row, int column) {
        const std::string& line = lines[static_cast<std::size_t>(row - 1)];
        int at = 1;
        for (std::size_t i = 0; i < line.size();) {
            auto b = static_cast<unsigned char>(line[i]);
            std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b
                         : n == 3
                             ? (b & 0x0F) << 12 | (line[i + 1] & 0x3F) << 6 | (line[i + 2] & 0x3F)
                             : 0x3000;
            int width = (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF60) ? 2 : 1;
            // A double-byte character of the game covers two cells also
            // where the terminal draws it one column wide (→ ☆ ▼).
            int covered = c >= 0x80 && !(c >= 0xFF61 && c <= 0xFF9F) ? 2 : width;
            if (c != ' ' && column >= at && column < at + covered) return true;
            at += width;
            i += n;
        }
        return false;
    };
    const int cellWidth = shot.width / 80, cellHeight = shot.height / 25;
    Comparison c = compareChart(shot, pictures, cellWidth, cellHeight, holdsText);
    EXPECT_GT(c.cells, chartRows * chartColumns * 3 / 4);
    EXPECT_GT(c.coloured, 100) << "the chart is not on the screen";
    EXPECT_EQ(c.differing, 0) << "first at " << c.first;
}

} // namespace
} // namespace zelkora::testing
