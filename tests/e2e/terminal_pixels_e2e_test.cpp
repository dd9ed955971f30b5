// Terminals that show pixels, as a person sees them: the built program in
// xterm (sixel) and in kitty (its graphics protocol) on a virtual display,
// played to the first chart, each screen waited for before the next key,
// and the terminal's window read back and laid beside the pictures of the
// same moment, composed in-process and saved by F12.
#include "e2e/expected_moments.h"
#include "e2e/shell.h"
#include "e2e/virtual_display.h"
#include "e2e/whole_game_support.h"
#include "platform/picture/png_file.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

const std::string commandLine = "-S7 -N3";

bool installed(const std::string& program) {
    return !shellOutput("command -v " + program + " 2>/dev/null").empty();
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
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
    bool whole() const { return width > 0 && rgb.size() == std::size_t(width) * height * 3; }
};

// Beside the test's output as a PNG.
void writePicture(const VirtualDisplay& display, const Pixels& pixels, const std::string& name) {
    std::filesystem::path out = std::filesystem::current_path();
    std::filesystem::path raw = out / (name + ".ppm");
    std::ofstream(raw, std::ios::binary) << "P6\n"
                                         << pixels.width << " " << pixels.height << "\n255\n"
                                         << pixels.rgb;
    display.run("convert " + shellQuoted(raw.string()) + " " +
                shellQuoted((out / (name + ".png")).string()) + " 2>/dev/null");
    std::filesystem::remove(raw);
}

// A terminal on the display running the game with `commandLine`.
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

    Pixels pixels() const {
        Pixels shot;
        std::string geometry = display_.run("xdotool getwindowgeometry " + id_ + " 2>/dev/null");
        if (auto at = geometry.find("Geometry: "); at != std::string::npos)
            std::sscanf(geometry.c_str() + at + 10, "%dx%d", &shot.width, &shot.height);
        std::filesystem::path raw = directory_ / ".terminal.rgb";
        display_.run("import -window " + id_ + " -depth 8 rgb:" + shellQuoted(raw.string()) +
                     " 2>/dev/null");
        shot.rgb = fileContents(raw);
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

// The keys from the title to the first chart of an advanced race of three
// players (the game, the set-up as it stands, the greetings), as typed into
// the terminal and for the game in-process.
struct Step {
    std::function<void(TerminalOnDisplay&)> typed;
    std::function<void(ScriptedFrontEnd&)> scripted;
};
const std::vector<Step> toTheFirstChart = {
    {[](TerminalOnDisplay& t) { t.type("x"); }, [](ScriptedFrontEnd& k) { k.press(); }},
    {[](TerminalOnDisplay& t) {
         t.type("4");
         t.key("Return");
     },
     [](ScriptedFrontEnd& k) { k.type("4"); }},
    {[](TerminalOnDisplay& t) { t.key("Return"); }, [](ScriptedFrontEnd& k) { k.enter(); }},
    {[](TerminalOnDisplay& t) { t.type("x"); }, [](ScriptedFrontEnd& k) { k.press(); }},
};

// The moment after the first `count` steps.
ExpectedMoment afterSteps(std::size_t count) {
    return momentAfter(commandLine, [count](ScriptedFrontEnd& keys) {
        for (std::size_t i = 0; i < count; ++i)
            toTheFirstChart[i].scripted(keys);
    });
}

// Plays the steps, each typed only once the terminal shows the moment
// before it, which `shows` waits for; true when every moment was shown.
template <typename Shows> bool playToTheFirstChart(TerminalOnDisplay& terminal, Shows shows) {
    for (std::size_t i = 0; i <= toTheFirstChart.size(); ++i) {
        if (!shows(afterSteps(i), i)) return false;
        if (i < toTheFirstChart.size()) toTheFirstChart[i].typed(terminal);
    }
    return true;
}

// Where the whole picture lies in an xterm whose text area is the window:
// at the largest whole scale within the text area and the largest image
// xterm takes, in the middle as far as that image (which starts at the
// window's corner) allows.
struct Placement {
    int scale = 0, left = 0, top = 0;
};
Placement placed(int width, int height, int largestImage) {
    const int w = std::min(width, largestImage), h = std::min(height, largestImage);
    Placement p;
    p.scale = std::min(w / Picture::width, h / Picture::height);
    p.left = std::min((width - Picture::width * p.scale) / 2, w - Picture::width * p.scale);
    p.top = std::min((height - Picture::height * p.scale) / 2, h - Picture::height * p.scale);
    return p;
}

// The window as it must be: the picture at its place and scale, black all
// around it. The number of pixels that differ.
long differingPixels(const Pixels& shot, const Picture& picture, Placement p, Pixels* expected) {
    if (!shot.whole()) return -1;
    if (expected) *expected = Pixels{shot.width, shot.height, std::string(shot.rgb.size(), '\0')};
    long differing = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const int px = (x - p.left) / p.scale, py = (y - p.top) / p.scale;
            const bool inside =
                x >= p.left && y >= p.top && px < Picture::width && py < Picture::height;
            const Rgb want = inside ? picture.rgb(px, py) : Rgb{};
            differing += shot.at(x, y) != want ? 1 : 0;
            if (expected) {
                std::size_t i = static_cast<std::size_t>((y * shot.width + x) * 3);
                expected->rgb[i] = static_cast<char>(want.red);
                expected->rgb[i + 1] = static_cast<char>(want.green);
                expected->rgb[i + 2] = static_cast<char>(want.blue);
            }
        }
    return differing;
}

// Waits until the window shows one of the moment's pictures, the text
// cursor drawn in; a failure writes what the window showed, what it should
// have shown and where they differ.
::testing::AssertionResult showsMoment(const VirtualDisplay& display,
                                       const TerminalOnDisplay& terminal,
                                       const ExpectedMoment& moment, int largestImage,
                                       const std::string& name) {
    const std::vector<Picture> pictures = moment.withCursor();
    Pixels shot;
    long fewest = -1;
    const Picture* nearest = &pictures.front();
    Placement p;
    auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
        shot = terminal.pixels();
        p = placed(shot.width, shot.height, largestImage);
        if (p.scale < 1) return ::testing::AssertionFailure() << "the window is too small";
        fewest = -1;
        for (const Picture& picture : pictures)
            if (long n = differingPixels(shot, picture, p, nullptr);
                n >= 0 && (fewest < 0 || n < fewest)) {
                fewest = n;
                nearest = &picture;
            }
        if (fewest == 0) return ::testing::AssertionSuccess();
        std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < deadline);
    if (shot.whole()) {
        Pixels expected, difference = shot;
        differingPixels(shot, *nearest, p, &expected);
        for (std::size_t i = 0; i < shot.rgb.size(); i += 3) {
            const bool same = shot.rgb.compare(i, 3, expected.rgb, i, 3) == 0;
            difference.rgb.replace(i, 3, same ? std::string(3, '\0') : std::string(3, '\xFF'));
        }
        writePicture(display, shot, name + "-actual");
        writePicture(display, expected, name + "-expected");
        writePicture(display, difference, name + "-difference");
    }
    return ::testing::AssertionFailure()
           << "the window (" << shot.width << "x" << shot.height << ") differs from the picture at "
           << "scale " << p.scale << " at " << p.left << "," << p.top << " in " << fewest
           << " pixels; see " << name << "-actual.png, -expected.png and -difference.png";
}

struct XtermCase {
    const char* name;
    const char* fontSize;
    // xterm's largest sixel image (maxGraphicSize); 1000x1000 by default.
    int largestImage;
};

void PrintTo(const XtermCase& c, std::ostream* os) {
    *os << c.name;
}

class XtermWithSixel : public ::testing::TestWithParam<XtermCase> {};

// xterm's window wider than the largest image it takes by default, and a
// larger window that takes one of its own size: the whole window black,
// the picture at the largest whole scale that fits in the middle, the text
// cursor drawn in it at the card prompt, and what F12 saves is that picture.
TEST_P(XtermWithSixel, ShowsThePictureOfTheMachineInTheMiddle) {
    const XtermCase& c = GetParam();
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << display.failure();
    if (!installed("xterm")) GTEST_SKIP() << "xterm is not installed";
    TempDir dir;
    const std::string size = std::to_string(c.largestImage);
    // No border, so the text area is the window; window operations allowed,
    // so that xterm tells its cell size.
    TerminalOnDisplay xterm(display, dir.path(),
                            {"/usr/bin/env", "xterm",
                             "-ti",          "vt340",
                             "-b",           "0",
                             "-xrm",         "XTerm*allowWindowOps: true",
                             "-xrm",         "XTerm*maxGraphicSize: " + size + "x" + size,
                             "-fa",          "Monospace",
                             "-fs",          c.fontSize,
                             "-geometry",    "80x25+0+0",
                             "-title",       "zelkora-sixel",
                             "-e",           ZELKORA_BINARY,
                             "-S7",          "-N3"},
                            "zelkora-sixel");
    ASSERT_TRUE(xterm.found());
    ASSERT_TRUE(playToTheFirstChart(xterm, [&](const ExpectedMoment& moment, std::size_t step) {
        return static_cast<bool>(
            showsMoment(display, xterm, moment, c.largestImage,
                        std::string("xterm-") + c.name + "-step-" + std::to_string(step)));
    })) << xterm.output();
    const ExpectedMoment chart = afterSteps(toTheFirstChart.size());
    EXPECT_TRUE(chart.cursorShown);
    std::vector<Picture> saved = xterm.savedPictures();
    ASSERT_EQ(saved.size(), 2u) << "F12 saved no pictures";
    for (const Picture& picture : saved)
        EXPECT_TRUE(picture == chart.pictures[0] || picture == chart.pictures[1]);
    EXPECT_TRUE(showsMoment(display, xterm, chart, c.largestImage,
                            std::string("xterm-") + c.name + "-chart"));
}

INSTANTIATE_TEST_SUITE_P(Windows, XtermWithSixel,
                         ::testing::Values(XtermCase{"widerThanItsLargestImage", "14", 1000},
                                           XtermCase{"twiceTheMachine", "18", 4096}),
                         [](const auto& p) { return std::string(p.param.name); });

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
std::optional<std::string> cellDiffers(const Pixels& shot, const Picture& picture, int row,
                                       int column, int cellWidth, int cellHeight, bool& coloured) {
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
Comparison compareChart(const Pixels& shot, const std::vector<Picture>& pictures, int cellWidth,
                        int cellHeight, Skip skip) {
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

// The lines kitty holds as text, trailing blanks cut.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        line.erase(line.find_last_not_of(' ') + 1);
        out.push_back(line);
        at = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    while (out.size() > 25 && out.back().empty())
        out.pop_back();
    return out;
}

// The text colours kitty draws: every pixel of a cell that holds text of
// a colour (not black) over black is that colour dimmed by how much of the
// pixel the glyph covers, and the brightest pixel of each colour's text is
// the colour itself; a reversed cell's background is the colour. The first
// fault.
std::optional<std::string> textColourDiffers(const Pixels& shot, const TextScreen& screen,
                                             const GraphicsPlane& plane, int cellWidth,
                                             int cellHeight) {
    std::array<Rgb, 8> brightest{};
    std::array<bool, 8> used{};
    auto sum = [](Rgb c) { return c.red + c.green + c.blue; };
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (cell.byte == ' ' || cell.part == CellPart::Trail) continue;
            const int base = colourBase(cell.colour);
            const Rgb want = digitalColours[static_cast<std::size_t>(base)];
            if (want == Rgb{}) continue;
            // A double-byte character covers its two cells.
            const int cells = cell.part == CellPart::Lead ? 2 : 1;
            bool overBlack = true;
            for (int y = (row - 1) * 16; y < row * 16; ++y)
                for (int x = (column - 1) * 8; x < (column - 1 + cells) * 8 && x < 640; ++x)
                    overBlack = overBlack && plane.pixel(x, y) == 0;
            if (!overBlack) continue;
            const std::string where =
                "row " + std::to_string(row) + " column " + std::to_string(column);
            int backgroundPixels = 0;
            for (int y = (row - 1) * cellHeight; y < row * cellHeight; ++y)
                for (int x = (column - 1) * cellWidth;
                     x < (column - 1 + cells) * cellWidth && x < shot.width; ++x) {
                    const Rgb got = shot.at(x, y);
                    backgroundPixels += got == want ? 1 : 0;
                    if (colourReverse(cell.colour)) continue;
                    // Of the colour's hue: nothing where it has nothing, its
                    // two parts alike where it has two.
                    const bool hue = (want.red || !got.red) && (want.green || !got.green) &&
                                     (want.blue || !got.blue) &&
                                     (!want.red || !want.green || got.red == got.green) &&
                                     (!want.green || !want.blue || got.green == got.blue) &&
                                     (!want.red || !want.blue || got.red == got.blue);
                    if (!hue)
                        return where + ": pixel " + std::to_string(got.red) + "," +
                               std::to_string(got.green) + "," + std::to_string(got.blue);
                    if (sum(got) > sum(brightest[static_cast<std::size_t>(base)]))
                        brightest[static_cast<std::size_t>(base)] = got;
                }
            if (colourReverse(cell.colour) && backgroundPixels < cells * cellWidth * cellHeight / 3)
                return where + ": reversed, and not on its colour";
            used[static_cast<std::size_t>(base)] = !colourReverse(cell.colour);
        }
    for (std::size_t c = 1; c < 8; ++c)
        if (used[c] && brightest[c] != digitalColours[c])
            return "colour " + std::to_string(c) + " is at most " +
                   std::to_string(brightest[c].red) + "," + std::to_string(brightest[c].green) +
                   "," + std::to_string(brightest[c].blue);
    return std::nullopt;
}

// kitty draws the text itself with its own font in the eight colours of the
// picture and lays the plane under it: every cell that holds no text shows
// the picture exactly.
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
    const std::string getText =
        "kitty @ --to unix:" + shellQuoted(socket) + " get-text 2>/dev/null";
    std::vector<std::string> shownText;
    ASSERT_TRUE(playToTheFirstChart(
        kitty,
        [&](const ExpectedMoment& moment, std::size_t) {
            const std::vector<std::string> expected = moment.narrowRows();
            auto deadline = std::chrono::steady_clock::now() + 20s;
            do {
                shownText = lines(kitty.text(getText));
                if (shownText == expected) return true;
                std::this_thread::sleep_for(200ms);
            } while (std::chrono::steady_clock::now() < deadline);
            std::ofstream(std::filesystem::current_path() / "kitty-text-actual.txt")
                << kitty.text(getText);
            std::ofstream out(std::filesystem::current_path() / "kitty-text-expected.txt");
            for (const std::string& line : expected)
                out << line << "\n";
            return false;
        }))
        << "kitty does not show the game's text; see kitty-text-actual.txt and "
           "kitty-text-expected.txt";
    const ExpectedMoment chart = afterSteps(toTheFirstChart.size());
    std::vector<Picture> saved = kitty.savedPictures();
    ASSERT_EQ(saved.size(), 2u) << "F12 saved no pictures";
    for (const Picture& picture : saved)
        EXPECT_TRUE(picture == chart.pictures[0] || picture == chart.pictures[1]);
    // The columns of each line that hold a character (two for a wide one).
    auto holdsText = [&](int row, int column) {
        const std::string& line = shownText[static_cast<std::size_t>(row - 1)];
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
    // As played, and drawn again whole (Ctrl+L, as after a resize or a
    // resume): the text, the chart under it, the text's colours.
    for (const char* look : {"as-played", "repainted"}) {
        SCOPED_TRACE(look);
        if (std::string(look) == "repainted") kitty.key("ctrl+l");
        Pixels shot;
        Comparison c;
        std::optional<std::string> colour;
        auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            std::this_thread::sleep_for(300ms);
            shownText = lines(kitty.text(getText));
            shot = kitty.pixels();
            if (!shot.whole()) continue;
            const int cellWidth = shot.width / 80, cellHeight = shot.height / 25;
            c = compareChart(shot, chart.pictures, cellWidth, cellHeight, holdsText);
            colour = textColourDiffers(shot, chart.screen, chart.plane, cellWidth, cellHeight);
        } while (
            (c.differing != 0 || c.coloured <= 100 || colour || shownText != chart.narrowRows()) &&
            std::chrono::steady_clock::now() < deadline);
        ASSERT_TRUE(shot.whole());
        EXPECT_EQ(shownText, chart.narrowRows());
        EXPECT_GT(c.cells, chartRows * chartColumns * 3 / 4);
        EXPECT_GT(c.coloured, 100) << "the chart is not on the screen";
        EXPECT_EQ(c.differing, 0) << "first at " << c.first;
        EXPECT_FALSE(colour) << "the text is not in the picture's colours: " << *colour;
        if (HasFailure()) writePicture(display, shot, std::string("kitty-chart-") + look);
    }
}

} // namespace
} // namespace zelkora::testing
