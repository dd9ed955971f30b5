#include "platform/terminal/terminal_renderer.h"

#include "platform/picture/cell_composition.h"
#include "platform/picture/picture.h"
#include "platform/terminal/virtual_terminal.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelkora {
namespace {

using testing::VirtualTerminal;

// Terminal colour numbers of the console colours black, blue, red, magenta,
// green, cyan, yellow, white.
constexpr int terminalColour[8] = {0, 4, 1, 5, 2, 6, 3, 7};

std::string replacement(bool ambiguousNarrow) {
    return ambiguousNarrow ? "\uFFFD" : "?";
}

std::string glyphOfSingle(std::uint8_t b, bool ambiguousNarrow) {
    if ((b >= 0x20 && b < 0x7F) || (b >= 0xA1 && b <= 0xDF))
        return cp932ToUtf8(std::string(1, static_cast<char>(b)));
    return replacement(ambiguousNarrow);
}

// A cell that shows graphics within a line of text: between the first and
// the last text of its row.
bool withinText(const TextScreen& screen, int row, int column) {
    auto text = [&](int c) { return !composeCell(screen, row, c).showsGraphics; };
    bool before = false, after = false;
    for (int c = 1; c < column; ++c)
        before = before || text(c);
    for (int c = column + 1; c <= TextScreen::columns; ++c)
        after = after || text(c);
    return before && after;
}

// How the graphics plane is shown beside the text.
enum class Plane {
    Braille,   // as braille behind plain blanks, in the terminal's colours
    UnderText, // by the terminal under the text (kitty), the text in exact colours
    NotAtAll,  // not at all (--graphics=none)
};

int exact(int colour) {
    const Rgb& c = digitalColours[static_cast<std::size_t>(colour & 7)];
    return VirtualTerminal::rgb(c.red, c.green, c.blue);
}

// The colours of text of console colour `c`, as the terminal shows them:
// text, background.
std::pair<int, int> textColours(Colour c, Plane plane) {
    if (plane != Plane::UnderText) return {terminalColour[colourBase(c)], 0};
    if (colourReverse(c)) return {exact(0), exact(colourBase(c))};
    return {exact(colourBase(c)), 9};
}

// What a person must see: the text of every text cell in its colours, the
// braille form of the graphics behind plain blanks (faint within a line of
// text) where the plane is shown as braille, black behind all (the
// terminal's own background where the plane lies under the text).
void expectShows(const VirtualTerminal& vt, const TextScreen& screen, const GraphicsPlane& plane,
                 bool ambiguousNarrow, Plane shown = Plane::Braille) {
    const int background = shown == Plane::UnderText ? 9 : 0;
    for (int row = 1; row <= TextScreen::rows; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            const VirtualTerminal::Cell& t = vt.cell(row, column);
            VisibleCell v = composeCell(screen, row, column);
            if (v.showsGraphics) {
                ASSERT_EQ(t.bg, background);
                ASSERT_FALSE(t.reverse);
                BrailleCell b = brailleCell(plane, row, column);
                if (b.dots == 0 || shown != Plane::Braille) {
                    ASSERT_EQ(t.glyph, " ");
                } else {
                    ASSERT_EQ(t.glyph, brailleGlyph(b.dots));
                    ASSERT_EQ(t.fg, terminalColour[b.colour]);
                    ASSERT_EQ(t.faint, withinText(screen, row, column));
                }
                continue;
            }
            const Cell& c = v.text;
            const auto [fg, bg] = textColours(c.colour, shown);
            ASSERT_FALSE(t.faint);
            ASSERT_EQ(t.fg, fg);
            ASSERT_EQ(t.bg, bg);
            ASSERT_EQ(t.reverse, colourReverse(c.colour) && shown != Plane::UnderText);
            ASSERT_EQ(t.blink, colourBlink(c.colour));
            if (c.part == CellPart::Lead && column < TextScreen::columns) {
                const Cell& trail = screen.cell(row, column + 1);
                const char pair[2] = {static_cast<char>(c.byte), static_cast<char>(trail.byte)};
                std::string utf8 = cp932ToUtf8(std::string_view(pair, 2));
                if (utf8 != "\uFFFD" && (utf8 < "\uE000" || utf8 > "\uF8FF")) {
                    ASSERT_EQ(t.glyph, utf8);
                    ++column;
                    const VirtualTerminal::Cell& second = vt.cell(row, column);
                    if (second.continuation) continue;
                    // Drawn one column wide: a reversed character keeps its
                    // reversed cell, any other leaves the graphics behind.
                    BrailleCell b = brailleCell(plane, row, column);
                    const bool behind =
                        !colourReverse(c.colour) && b.dots != 0 && shown == Plane::Braille;
                    ASSERT_EQ(second.glyph, behind ? brailleGlyph(b.dots) : " ");
                    ASSERT_EQ(second.reverse, t.reverse);
                    ASSERT_EQ(second.faint, behind);
                    if (behind) {
                        ASSERT_EQ(second.fg, terminalColour[b.colour]);
                    } else {
                        ASSERT_EQ(second.bg, colourReverse(c.colour) ? t.bg : background);
                    }
                    continue;
                }
            }
            if (c.part != CellPart::Single)
                ASSERT_EQ(t.glyph, replacement(ambiguousNarrow));
            else
                ASSERT_EQ(t.glyph, glyphOfSingle(c.byte, ambiguousNarrow));
        }
}

struct Widths {
    const char* what;
    bool rendererNarrow; // what the probe said
    bool terminalWide;   // how the terminal really draws ambiguous characters
    Plane plane = Plane::Braille;
};

void PrintTo(const Widths& w, std::ostream* os) {
    *os << w.what;
}

class RendererFrames : public ::testing::TestWithParam<Widths> {};

// Frame after frame, only the changes are sent, and the terminal always
// shows the whole model.
TEST_P(RendererFrames, TheTerminalShowsEveryFrameOfTheModel) {
    const Widths w = GetParam();
    TextScreen screen;
    GraphicsPlane plane;
    RendererOptions options{w.rendererNarrow, false};
    options.planeUnderText = options.exactColours = w.plane == Plane::UnderText;
    options.withoutGraphics = w.plane == Plane::NotAtAll;
    TerminalRenderer renderer(options);
    VirtualTerminal vt(w.terminalWide);

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"title",
         [&] {
             screen.locate(6, 11);
             screen.setColour(27);
             screen.print("ゴール寸前でとめる「寸止め」ゲーム"_sj.cp932(), true);
             screen.setColour(4);
             screen.print(" ぴ り ら か "_sj.cp932());
             screen.setColour(28);
             screen.print("ゼ ル コ ラ "_sj.cp932());
             screen.setColour(7);
             screen.print("(ｹﾞｰﾑ中断は、[CTRL]+[C]です。)"_sj.cp932(), true);
         }},
        {"every colour",
         [&] {
             for (int c = 0; c < 32; ++c) {
                 screen.locate(12, 1 + 2 * c);
                 screen.setColour(static_cast<Colour>(c));
                 screen.print(c % 2 ? "A " : "字");
             }
         }},
        {"ambiguous characters",
         [&] {
             screen.setColour(7);
             screen.locate(10, 1);
             screen.print("☆ﾐ 設定項目 ☆ﾐ ▼←→↑↓○★"_sj.cp932());
         }},
        {"half a character overwritten",
         [&] {
             screen.locate(6, 12);
             screen.print("x");
             screen.locate(10, 2);
             screen.print("yz");
         }},
        {"graphics behind blanks",
         [&] {
             plane.line(0, 0, 639, 399, 2);
             plane.circle(320, 200, 60, 5);
             plane.box(8, 300, 200, 390, 6);
             screen.locate(20, 3);
             screen.setColour(15);
             screen.print("  reversed blanks  ");
         }},
        {"ambiguous characters over graphics",
         [&] {
             screen.setColour(7);
             screen.locate(5, 9);
             screen.print("☆"_sj.cp932());
             screen.setColour(13);
             screen.print("▼"_sj.cp932());
             screen.setColour(6);
             screen.print("←→"_sj.cp932());
         }},
        {"graphics change behind the second column only",
         [&] { plane.filledBox(80, 64, 143, 79, 4); }},
        {"full-width blanks over graphics",
         [&] {
             screen.setColour(7);
             screen.locate(5, 1);
             screen.print("　　"_sj.cp932());
             screen.setColour(15);
             screen.print("　"_sj.cp932());
         }},
        {"words over the chart",
         [&] {
             // One, two, three, four and nine blanks between words, and
             // the chart on both sides of the line.
             plane.filledBox(12 * 8, 112, 50 * 8 - 1, 127, 4);
             screen.setColour(7);
             screen.locate(8, 19);
             screen.print("P A  B   C    D         E");
         }},
        {"a line of the results over the chart",
         [&] {
             plane.filledBox(0, 208, 639, 223, 6);
             screen.setColour(7);
             screen.locate(14, 3);
             screen.print("PL. 2 -101ﾎﾟｲﾝﾄ ＝攻撃   24ﾎﾟｲﾝﾄ"_sj.cp932());
         }},
        {"characters become blanks and back",
         [&] {
             screen.setColour(7);
             screen.locate(10, 1);
             screen.print("ab                 ");
             screen.locate(11, 30);
             screen.print("○○○"_sj.cp932());
         }},
        {"bytes that are no character",
         [&] {
             screen.locate(15, 5);
             screen.print("\x80\xFF\xFD\x01\x7F");
             screen.print("\x85\x40\xF0\x40");
         }},
        {"the last columns",
         [&] {
             screen.locate(25, 79);
             screen.print("あ"_sj.cp932());
             screen.locate(24, 80);
             screen.print("z");
             screen.locate(23, 79);
             screen.print("☆"_sj.cp932());
         }},
        {"scrolling",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 screen.locate(25, 1);
                 screen.print("line", true);
             }
         }},
        {"text cleared, graphics stay", [&] { screen.clear(); }},
        {"graphics cleared",
         [&] {
             plane.clear();
             screen.print("残り"_sj.cp932());
         }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        vt.write(renderer.render(screen, plane, CursorRequest{}));
        ASSERT_NO_FATAL_FAILURE(expectShows(vt, screen, plane, w.rendererNarrow, w.plane));
        EXPECT_FALSE(vt.scrolled());
        EXPECT_FALSE(vt.cursorVisible());
    }
}

std::string widthsName(const ::testing::TestParamInfo<Widths>& info) {
    const char* plane[] = {"", "PlaneUnderText", "TextAlone"};
    return std::string(info.param.rendererNarrow ? "Narrow" : "Unknown") +
           (info.param.terminalWide ? "OnWide" : "OnNarrow") +
           plane[static_cast<int>(info.param.plane)];
}

INSTANTIATE_TEST_SUITE_P(
    AmbiguousWidths, RendererFrames,
    ::testing::Values(Widths{"drawn narrow, probed", true, false},
                      Widths{"drawn wide, probed", false, true},
                      Widths{"drawn narrow, no answer to the probe", false, false},
                      Widths{"the plane under the text", true, false, Plane::UnderText},
                      Widths{"the text alone", true, false, Plane::NotAtAll}),
    widthsName);

// The full-width blank is two transparent blanks; reversed, it is opaque
// like any reversed blank.
TEST(Compose, AFullWidthBlankShowsTheGraphicsBehindBothCells) {
    struct Case {
        const char* what;
        Colour colour;
        std::string text;
        bool showsGraphics;
    };
    const Case cases[] = {
        {"full-width blank", 7, "　"_sj.cp932(), true},
        {"full-width blank in a colour", 2, "　"_sj.cp932(), true},
        {"reversed full-width blank", 15, "　"_sj.cp932(), false},
        {"another full-width character", 7, "あ"_sj.cp932(), false},
        {"a character whose second byte is that of the blank", 7, "\x82\x40", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextScreen screen;
        screen.locate(3, 10);
        screen.setColour(c.colour);
        screen.print(c.text);
        EXPECT_EQ(composeCell(screen, 3, 10).showsGraphics, c.showsGraphics);
        EXPECT_EQ(composeCell(screen, 3, 11).showsGraphics, c.showsGraphics);
        EXPECT_TRUE(composeCell(screen, 3, 12).showsGraphics);
    }
    // Half of a full-width blank overwritten leaves a plain blank.
    TextScreen screen;
    screen.locate(1, 79);
    screen.print("　"_sj.cp932());
    EXPECT_TRUE(composeCell(screen, 1, 79).showsGraphics);
    EXPECT_TRUE(composeCell(screen, 1, 80).showsGraphics);
    screen.locate(1, 80);
    screen.print("x");
    EXPECT_TRUE(composeCell(screen, 1, 79).showsGraphics);
    EXPECT_FALSE(composeCell(screen, 1, 80).showsGraphics);
}

class RendererCost : public ::testing::Test {
  protected:
    void SetUp() override {
        screen.setColour(6);
        for (int row = 1; row <= 24; ++row) {
            screen.locate(row, 1);
            screen.print("ゼルコラ ZELKORA ☆ 0123456789"_sj.cp932());
        }
        plane.filledBox(400, 100, 600, 300, 5);
        vt.write(renderer.render(screen, plane, CursorRequest{}));
    }
    TextScreen screen;
    GraphicsPlane plane;
    TerminalRenderer renderer{RendererOptions{true, false}};
    VirtualTerminal vt{false};
};

TEST_F(RendererCost, AnUnchangedFrameWritesNothing) {
    EXPECT_EQ(renderer.render(screen, plane, CursorRequest{}), "");
    // Redrawing what is already there changes nothing either.
    screen.locate(3, 1);
    screen.print("ゼルコラ"_sj.cp932());
    EXPECT_EQ(renderer.render(screen, plane, CursorRequest{}), "");
}

TEST_F(RendererCost, OneChangedCellCostsAFewBytes) {
    screen.locate(12, 40);
    screen.setColour(2);
    screen.print("Z");
    std::string bytes = renderer.render(screen, plane, CursorRequest{});
    vt.write(bytes);
    expectShows(vt, screen, plane, true);
    EXPECT_LE(bytes.size(), 16u) << bytes;
    screen.locate(12, 40);
    screen.print("Y");
    bytes = renderer.render(screen, plane, CursorRequest{});
    vt.write(bytes);
    EXPECT_EQ(vt.cell(12, 40).glyph, "Y");
    EXPECT_LE(bytes.size(), 10u) << bytes;
}

TEST_F(RendererCost, AGraphicsChangeRedrawsOnlyTheCellsItTouches) {
    plane.point(4, 390, 3); // row 25, column 1
    std::string bytes = renderer.render(screen, plane, CursorRequest{});
    vt.write(bytes);
    expectShows(vt, screen, plane, true);
    EXPECT_LE(bytes.size(), 20u);
}

TEST_F(RendererCost, ARepaintAfterInvalidateDrawsEverythingAgain) {
    VirtualTerminal other(false);
    other.write("garbage on the screen\x1b[10;10H\x1b[7mmore");
    renderer.invalidate();
    other.write(renderer.render(screen, plane, CursorRequest{}));
    expectShows(other, screen, plane, true);
}

// What the terminal was found to do can come after a frame: the next frame
// is then the one a renderer made with it from the start would send.
TEST_F(RendererCost, NewOptionsComposeAndDrawTheWholeFrameAgain) {
    for (RendererOptions options :
         {RendererOptions{false, false, false}, RendererOptions{true, true, true}}) {
        TerminalRenderer fresh(options);
        renderer.setOptions(options);
        EXPECT_EQ(renderer.render(screen, plane, CursorRequest{}),
                  fresh.render(screen, plane, CursorRequest{}));
    }
}

TEST(RendererCursor, TheCursorIsShownOnlyWhereALineIsTyped) {
    TextScreen screen;
    GraphicsPlane plane;
    TerminalRenderer renderer;
    VirtualTerminal vt(true);
    vt.write(renderer.render(screen, plane, CursorRequest{}));
    EXPECT_FALSE(vt.cursorVisible());

    screen.locate(5, 3);
    screen.print("ab? ");
    vt.write(renderer.render(screen, plane, CursorRequest{true, 5, 7}));
    EXPECT_TRUE(vt.cursorVisible());
    EXPECT_EQ(vt.row(), 5);
    EXPECT_EQ(vt.column(), 7);
    EXPECT_EQ(renderer.render(screen, plane, CursorRequest{true, 5, 7}), "");

    // Right after the last column the cursor stays in it.
    vt.write(renderer.render(screen, plane, CursorRequest{true, 9, 81}));
    EXPECT_EQ(vt.column(), 80);

    vt.write(renderer.render(screen, plane, CursorRequest{false, 9, 81}));
    EXPECT_FALSE(vt.cursorVisible());
}

TEST(RendererSynchronized, AFrameIsWrappedAndNothingIsStillNothing) {
    TextScreen screen;
    GraphicsPlane plane;
    TerminalRenderer renderer(RendererOptions{true, true});
    screen.print("frame");
    std::string bytes = renderer.render(screen, plane, CursorRequest{});
    EXPECT_EQ(bytes.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(bytes.ends_with("\x1b[?2026l"));
    VirtualTerminal vt(false);
    vt.write(bytes);
    EXPECT_EQ(vt.syncDepth(), 0);
    EXPECT_EQ(vt.cell(1, 1).glyph, "f");
    EXPECT_EQ(renderer.render(screen, plane, CursorRequest{}), "");
}

} // namespace
} // namespace zelkora
