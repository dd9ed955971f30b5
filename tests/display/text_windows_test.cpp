#include "display/console.h"
#include "display/text_windows.h"
#include "support/case_names.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace zelkora::testing {
namespace {

class TextWindows : public ::testing::Test {
  protected:
    void SetUp() override { initWindowTable(h.ctx); }
    void open(int window) {
        h.ctx.windows.currentWindow = static_cast<std::int16_t>(window);
        clearWindow(h.ctx);
    }
    void print(int lineEnd, std::string_view utf8Text) {
        printInWindow(h.ctx, lineEnd, sj(utf8Text));
    }
    std::string blankInterior(int width) const { return "|" + std::string(width + 2, ' ') + "|"; }

    GameHarness h;
};

struct FrameCase {
    int window;
    int top, bottom, right; // screen rows and last column of the frame
    int colour;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << "window " << c.window;
}

class WindowFrames : public TextWindows, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(WindowFrames, FrameAndBlankInteriorCoverTheWindowArea) {
    const FrameCase& c = GetParam();
    locate(h.ctx, 17, 1);
    printText(h.ctx, "ABOVE");
    locate(h.ctx, 25, 1);
    printText(h.ctx, "ROW25");
    h.machine.plane.point(300, 300, 4);
    setColour(h.ctx, 2);

    open(c.window);

    const std::string line = "+" + std::string(static_cast<std::size_t>(c.right - 2), '-') + "+";
    EXPECT_EQ(h.row(c.top), line);
    EXPECT_EQ(h.row(c.bottom), line);
    for (int r = c.top + 1; r < c.bottom; ++r)
        EXPECT_EQ(h.row(r), blankInterior(c.right - 4)) << "row " << r;
    for (int column : {1, c.right}) {
        EXPECT_EQ(h.colourAt(c.top, column), c.colour);
        EXPECT_EQ(h.colourAt(c.bottom - 1, column), c.colour);
    }
    // Only the full-screen window clears the rest of the text; never the chart.
    EXPECT_EQ(h.row(25), c.window == 2 ? "" : "ROW25");
    if (c.window != 2) {
        EXPECT_EQ(h.row(17), "ABOVE");
    }
    EXPECT_EQ(h.pixel(300, 300), 4);
    EXPECT_EQ(h.machine.screen.colour(), 7);
    EXPECT_EQ(cursorRow(h.ctx), c.top + 1);
    EXPECT_EQ(cursorColumn(h.ctx), 3);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowFrames,
                         ::testing::Values(FrameCase{1, 18, 24, 72, 3}, FrameCase{2, 1, 24, 80, 0},
                                           FrameCase{3, 18, 24, 72, 6}),
                         NamedByPrinting());

TEST_F(TextWindows, MessageAndTargetWindowsShareOneAreaInTheirOwnColours) {
    for (auto [window, colour] : {std::pair{1, 3}, {3, 6}, {1, 3}}) {
        print(1, "text");
        open(window);
        EXPECT_EQ(h.colourAt(18, 1), colour);
        EXPECT_EQ(h.colourAt(24, 72), colour);
        EXPECT_EQ(h.row(19), blankInterior(68));
    }
}

TEST_F(TextWindows, AWindowAboveOrLeftOfTheScreenIsMovedOntoIt) {
    h.ctx.windows.textWindows[1].top = 0;
    h.ctx.windows.textWindows[1].left = -3;
    open(1);
    EXPECT_EQ(h.ctx.windows.textWindows[1].top, 1);
    EXPECT_EQ(h.ctx.windows.textWindows[1].left, 1);
    EXPECT_EQ(h.findInRow(1, "+-"), 1);
    EXPECT_EQ(h.findInRow(2, "| "), 1);
}

struct BreakCase {
    const char* name;
    int window;
    std::string before; // UTF-8, printed first
    const char* marker; // UTF-8, printed right after
    int row, column;    // screen position where the marker lands
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class LineBreaks : public TextWindows, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaks, ACharacterStartsOnlyLeftOfTheLastColumn) {
    const BreakCase& c = GetParam();
    open(c.window);
    print(0, c.before + c.marker);
    EXPECT_EQ(h.findInRow(c.row, c.marker), c.column) << h.screenText();
}

std::string repeated(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LineBreaks,
    ::testing::Values(BreakCase{"halfWidth67thFitsTheLine", 1, std::string(66, 'x'), "Z", 19, 69},
                      BreakCase{"halfWidth68thStartsLine2", 1, std::string(67, 'x'), "Z", 20, 3},
                      BreakCase{"fullWidthAtColumnWMinus1", 1, std::string(66, 'x'), "あ", 19, 69},
                      BreakCase{"fullWidthAtColumnW", 1, std::string(67, 'x'), "あ", 20, 3},
                      BreakCase{"fullWidthLine", 1, repeated("あ", 33), "い", 19, 69},
                      BreakCase{"fullWidthLineFull", 1, repeated("あ", 34), "い", 20, 3},
                      BreakCase{"window2FirstCell", 2, "", "Z", 2, 3},
                      BreakCase{"window2HalfWidth76th", 2, std::string(75, 'x'), "Z", 3, 3},
                      BreakCase{"window2FullWidthLast", 2, repeated("あ", 37), "い", 2, 77},
                      BreakCase{"window2LastLine", 2, std::string(75 * 21, 'x'), "Z", 23, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextWindows, AFullLineAndNothingMoreStaysOnItsLine) {
    open(1);
    print(0, std::string(67, 'x'));
    EXPECT_EQ(h.ctx.windows.windowRow, 1);
    EXPECT_EQ(h.ctx.windows.windowColumn, 68);
    EXPECT_EQ(h.row(20), blankInterior(68));
}

TEST_F(TextWindows, EmptyTextGivesAnEmptyLineOrOnlyPlacesTheCursor) {
    open(1);
    print(0, "ab");
    std::string screen = h.screenText();
    locate(h.ctx, 5, 40);
    print(0, "");
    EXPECT_EQ(h.screenText(), screen);
    EXPECT_EQ(h.ctx.windows.windowColumn, 3);
    EXPECT_EQ(cursorRow(h.ctx), 19);
    EXPECT_EQ(cursorColumn(h.ctx), 5);

    print(1, "");
    EXPECT_EQ(h.screenText(), screen);
    EXPECT_EQ(h.ctx.windows.windowRow, 2);
    EXPECT_EQ(h.ctx.windows.windowColumn, 1);
    EXPECT_EQ(cursorRow(h.ctx), 20);
    EXPECT_EQ(cursorColumn(h.ctx), 3);
}

TEST_F(TextWindows, EachResumeMovesTheSavedColumnOneRight) {
    open(1);
    print(1, "first line");
    locate(h.ctx, 5, 5);
    for (int expected : {2, 3, 4}) {
        resumeWindowCursor(h.ctx);
        EXPECT_EQ(h.ctx.windows.windowRow, 2);
        EXPECT_EQ(h.ctx.windows.windowColumn, expected);
    }
    EXPECT_EQ(cursorRow(h.ctx), 5) << "a resume does not move the console cursor";
    print(0, "Z");
    EXPECT_EQ(h.findInRow(20, "Z"), 6);
    // A clear saves column 1 again.
    open(1);
    resumeWindowCursor(h.ctx);
    EXPECT_EQ(h.ctx.windows.windowRow, 1);
    EXPECT_EQ(h.ctx.windows.windowColumn, 2);
}

// Five full lines of a, b, c, d, e whose last character is Q, then "RS".
std::string pageAndMore() {
    return std::string(67, 'a') + std::string(67, 'b') + std::string(67, 'c') +
           std::string(67, 'd') + std::string(66, 'e') + "QRS";
}

TEST_F(TextWindows, AFullPageWaitsUnderTheMarkerAndRepeatsTheHiddenCharacter) {
    open(1);
    setColour(h.ctx, 2);
    bool paused = false;
    h.keys.check([&] {
        paused = true;
        EXPECT_EQ(h.findInRow(23, "▼"), 69);
        EXPECT_EQ(h.findInRow(23, std::string(66, 'e')), 3);
        EXPECT_EQ(h.findInRow(23, "Q"), 0);
        EXPECT_EQ(h.colourAt(23, 3), 2);
    });
    h.keys.press();
    print(0, pageAndMore());
    ASSERT_TRUE(paused);
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_EQ(h.row(18).substr(0, 2), "+-");
    EXPECT_EQ(h.findInRow(19, "QRS"), 3);
    EXPECT_EQ(h.colourAt(19, 3), 7) << "a new page goes on in the default colour";
    for (int r = 20; r <= 23; ++r)
        EXPECT_EQ(h.row(r), blankInterior(68));
    EXPECT_EQ(h.ctx.windows.windowColumn, 4);
}

TEST_F(TextWindows, TheLineEndAfterTheFifthLinePausesAndRepeatsNothing) {
    open(1);
    h.keys.press();
    for (int i = 1; i <= 4; ++i)
        print(1, "line " + std::to_string(i));
    EXPECT_EQ(h.keys.waits, 0);
    print(1, "line 5");
    EXPECT_EQ(h.keys.waits, 1);
    for (int r = 19; r <= 23; ++r)
        EXPECT_EQ(h.row(r), blankInterior(68));
    EXPECT_EQ(h.ctx.windows.windowRow, 1);
    EXPECT_EQ(h.ctx.windows.windowColumn, 1);
    EXPECT_EQ(cursorRow(h.ctx), 19);
    EXPECT_EQ(cursorColumn(h.ctx), 3);
}

TEST_F(TextWindows, TextGoingOnFromAFullLastLineStartsTheNewPageWithItsFirstCharacter) {
    open(1);
    h.keys.press();
    print(0, std::string(67 * 5, 'x'));
    EXPECT_EQ(h.keys.waits, 0);
    print(0, "YZ");
    EXPECT_EQ(h.keys.waits, 1);
    EXPECT_EQ(h.findInRow(19, "YZ"), 3);
}

// At the page's key the window is full: the question opens a new page of
// the window, inside its frame. Answered "no", the screen, the window and
// its cursor come out as without it.
TEST_F(TextWindows, AnInterruptionAnsweredNoAtThePageChangesNothing) {
    const std::string question = "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)";
    auto run = [&](bool interrupt) {
        GameHarness g;
        initWindowTable(g.ctx);
        clearWindow(g.ctx);
        if (interrupt)
            g.keys.interrupt()
                .check([&] {
                    EXPECT_EQ(g.row(19), "| " + question + "?         |") << g.screenText();
                    EXPECT_EQ(g.row(20), blankInterior(68)) << "a new page";
                    EXPECT_EQ(g.row(24).rfind("+-", 0), 0u) << "the frame stays whole";
                })
                .type("n");
        g.keys.press();
        printInWindow(g.ctx, 1, sj(pageAndMore()));
        EXPECT_EQ(g.keys.pending(), 0u);
        const WindowState& w = g.ctx.windows;
        return std::tuple{g.screenText(),   w.windowRow,
                          w.windowColumn,   w.textWindows[1].savedColumn,
                          cursorRow(g.ctx), cursorColumn(g.ctx)};
    };
    EXPECT_EQ(run(true), run(false));
}

} // namespace
} // namespace zelkora::testing
