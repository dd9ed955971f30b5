// What the program makes of a terminal's answers to the questions it asks
// at start: the built program on a pseudo-terminal whose answers the test
// gives, late, wrong or of a terminal larger than the game.
#include "e2e/pty_terminal.h"
#include "e2e/whole_game_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

const std::string kittyYes = "\x1b_Gi=31;OK\x1b\\";
const std::string kittyNo = "\x1b_Gi=31;ENOTSUPPORTED:unknown format\x1b\\";
const std::string withSixel = "\x1b[?62;4;22c";
// Text of the title and of the menu after it.
const std::string titleText = "HITANY";
const std::string menuText = "ゲームを選んでください";

std::string replayOf(const std::string& name) {
    const auto replays = std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";
    return "--replay=" + (replays / (name + ".zrec")).string();
}

// The raster size of each sixel image in the output.
std::vector<std::pair<int, int>> sixelSizes(const std::string& output) {
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t at = output.find("\x1bP0;1;0q\"1;1;"); at != std::string::npos;
         at = output.find("\x1bP0;1;0q\"1;1;", at + 1)) {
        int width = 0, height = 0;
        if (std::sscanf(output.c_str() + at, "\x1bP0;1;0q\"1;1;%d;%d", &width, &height) == 2)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

struct LateCase {
    const char* name;
    std::chrono::milliseconds delay;
};

void PrintTo(const LateCase& c, std::ostream* os) {
    *os << c.name;
}

class LateAnswers : public ::testing::TestWithParam<LateCase> {};

// Over a slow link every answer comes after the program stopped waiting
// for them: none of them reaches the game as a key, so the title still
// waits for one.
TEST_P(LateAnswers, AreNeverTyped) {
    TempDir dir;
    TerminalAnswers answers;
    answers.kitty = kittyNo;
    answers.cellSize = "\x1b[6;20;10t";
    answers.textArea = "\x1b[4;500;800t";
    answers.sixelLimit = "\x1b[?2;0;1000;648S";
    answers.delay = GetParam().delay;
    PtyTerminal terminal({ZELKORA_BINARY, "-S7"}, dir.path(), answers);
    ASSERT_TRUE(terminal.started());
    if (!terminal.waitForOutput(titleText, 20s)) terminal.saveOutput("late-answers-no-title");
    ASSERT_TRUE(terminal.waitForOutput(titleText, 0s)) << "the title was not drawn";
    // Every answer has come, and had time to be taken.
    std::this_thread::sleep_for(answers.delay + 700ms);
    const bool skipped = terminal.output().find(menuText) != std::string::npos;
    if (skipped) terminal.saveOutput(std::string("late-answers-") + GetParam().name);
    EXPECT_FALSE(skipped) << "an answer was taken as a key at the title";
    terminal.type("x");
    const bool menu = terminal.waitForOutput(menuText, 20s);
    if (!menu) terminal.saveOutput(std::string("late-answers-no-menu-") + GetParam().name);
    EXPECT_TRUE(menu) << "a key at the title did not bring the menu";
}

INSTANTIATE_TEST_SUITE_P(Links, LateAnswers,
                         ::testing::Values(LateCase{"slow", 400ms}, LateCase{"slower", 1500ms}),
                         [](const auto& p) { return std::string(p.param.name); });

struct HugeCase {
    const char* name;
    std::vector<std::string> arguments;
    TerminalAnswers answers;
    bool sixel; // else kitty
};

void PrintTo(const HugeCase& c, std::ostream* os) {
    *os << c.name;
}

class HugeCell : public ::testing::TestWithParam<HugeCase> {};

// A terminal that gives a cell of 99999x99999 pixels is taken as one that
// gave none: the title is drawn at once, nothing crashes or spins, and the
// game ends the orderly way when asked.
TEST_P(HugeCell, IsTakenAsNoAnswer) {
    const HugeCase& c = GetParam();
    TempDir dir;
    std::vector<std::string> arguments{ZELKORA_BINARY};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    PtyTerminal terminal(arguments, dir.path(), c.answers);
    ASSERT_TRUE(terminal.started());
    // Drawn: kitty's text, or the sixel picture.
    const std::string drawn = c.sixel ? "\x1bP0;1;0q" : titleText;
    const bool shown = terminal.waitForOutput(drawn, 20s);
    if (!shown) terminal.saveOutput(std::string("huge-cell-") + c.name);
    ASSERT_TRUE(shown) << "the title was not drawn; status " << terminal.waitForExit(0ms);
    std::this_thread::sleep_for(500ms);
    const long before = terminal.cpuMilliseconds();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(terminal.cpuMilliseconds() - before, 200) << "busy while waiting for a key";
    for (auto [width, height] : sixelSizes(terminal.output())) {
        EXPECT_LE(width, 1000);
        EXPECT_LE(height, 1000);
    }
    if (!c.sixel) {
        EXPECT_NE(terminal.output().find("s=640,v=16,"), std::string::npos)
            << "the images are not of the plane's own size";
    }
    ::kill(terminal.pid(), SIGTERM);
    EXPECT_EQ(terminal.waitForExit(20s), 128 + SIGTERM);
}

TerminalAnswers hugeCellWith(std::string kitty, std::string attributes) {
    TerminalAnswers answers;
    answers.kitty = std::move(kitty);
    answers.cellSize = "\x1b[6;99999;99999t";
    answers.textArea = "\x1b[4;99999;99999t";
    answers.attributes = std::move(attributes);
    return answers;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, HugeCell,
    ::testing::Values(HugeCase{"kitty", {"-S7"}, hugeCellWith(kittyYes, "\x1b[?62;22c"), false},
                      HugeCase{"sixel", {"-S7"}, hugeCellWith(kittyNo, withSixel), true},
                      HugeCase{
                          "sixelAsked", {"--graphics=sixel", "-S7"}, hugeCellWith("", ""), true}),
    [](const auto& p) { return std::string(p.param.name); });

struct LargerCase {
    const char* name;
    std::string sixelLimit;
    std::pair<int, int> raster;
};

void PrintTo(const LargerCase& c, std::ostream* os) {
    *os << c.name;
}

class LargerTerminal : public ::testing::TestWithParam<LargerCase> {};

// A terminal of 160x50 cells that gives only its text area, 1600x1000
// pixels: its cells are 10x20, and the picture is placed at the largest
// whole scale its largest image allows (1000x1000 where it does not say),
// in the middle as far as that allows.
TEST_P(LargerTerminal, HasItsCellsFromItsOwnRowsAndColumns) {
    const LargerCase& c = GetParam();
    TempDir dir;
    TerminalAnswers answers;
    answers.kitty = kittyNo;
    answers.textArea = "\x1b[4;1000;1600t";
    answers.sixelLimit = c.sixelLimit;
    answers.attributes = withSixel;
    PtyTerminal terminal({ZELKORA_BINARY, "-S7"}, dir.path(), answers, PtySize{160, 50});
    if (!terminal.waitForOutput("\x1bP0;1;0q", 20s))
        terminal.saveOutput(std::string("larger-terminal-") + c.name);
    ASSERT_TRUE(terminal.waitForOutput("\x1bP0;1;0q", 0s)) << "no sixel picture";
    std::vector<std::pair<int, int>> sizes = sixelSizes(terminal.output());
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), c.raster);
    if (HasFailure()) terminal.saveOutput(std::string("larger-terminal-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LargerTerminal,
    ::testing::Values(LargerCase{"thatDoesNotSayItsLargestImage", "", {1000, 700}},
                      LargerCase{
                          "thatTakesImagesOfItsOwnSize", "\x1b[?2;0;1600;1000S", {1440, 900}},
                      LargerCase{"thatCannotSay", "\x1b[?2;3;0S", {1000, 700}}),
    [](const auto& p) { return std::string(p.param.name); });

// Braille in the output: U+2800 to U+28FF.
bool holdsBraille(const std::string& output) {
    for (std::size_t at = output.find('\xE2'); at != std::string::npos && at + 1 < output.size();
         at = output.find('\xE2', at + 1)) {
        const auto second = static_cast<unsigned char>(output[at + 1]);
        if (second >= 0xA0 && second <= 0xA3) return true;
    }
    return false;
}

// --graphics=none: a whole race with its chart shows the text alone, not one
// braille dot; braille shows the same race's chart.
TEST(GraphicsNone, AWholeRaceShowsTheTextAlone) {
    for (const char* mode : {"none", "braille"}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        PtyTerminal terminal({ZELKORA_BINARY, std::string("--graphics=") + mode,
                              replayOf("advanced-computers"), "--speed=1000"},
                             dir.path(), TerminalAnswers{});
        ASSERT_TRUE(terminal.started());
        EXPECT_EQ(terminal.waitForExit(60s), 0);
        const std::string output = terminal.output();
        EXPECT_NE(output.find("RANK"), std::string::npos) << "the race was not shown";
        EXPECT_EQ(holdsBraille(output), std::string(mode) == "braille");
        if (HasFailure()) terminal.saveOutput(std::string("graphics-") + mode);
    }
}

} // namespace
} // namespace zelkora::testing
