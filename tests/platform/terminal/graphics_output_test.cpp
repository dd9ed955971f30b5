// How the terminal front end finds out what a terminal can show, and what
// it sends to one that shows pixels.
#include "platform/machine/graphics_plane.h"
#include "platform/machine/key_decoder.h"
#include "platform/picture/picture.h"
#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_screen.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>
#include <zlib.h>

namespace zelkora {
namespace {

using Clock = std::chrono::steady_clock;

// Everything the decoder makes of a terminal's bytes, once they have waited
// long enough.
std::vector<TerminalInput> decodeAll(std::string_view bytes) {
    KeyDecoder decoder;
    Clock::time_point now{};
    decoder.feed(bytes, now);
    std::vector<TerminalInput> out;
    // Asking one second after the feed makes the decoder give up waiting for the rest of a
    // sequence, so a cut one comes out too instead of staying inside it.
    while (auto input = decoder.next(now + std::chrono::seconds(1)))
        out.push_back(*input);
    return out;
}

// Folds every decoded input into one set of answers. With no bytes at all the set keeps its
// default values, which is how a silent terminal looks to chooseGraphics.
GraphicsAnswers answersTo(std::string_view bytes) {
    GraphicsAnswers answers;
    for (const TerminalInput& input : decodeAll(bytes))
        noteGraphicsAnswer(answers, input);
    return answers;
}

const std::string kittyYes = "\x1b_Gi=31;OK\x1b\\";
const std::string kittyNo = "\x1b_Gi=31;ENOTSUPPORTED:unknown format\x1b\\";
// The two device attribute replies differ only in parameter 4, the one that announces sixel.
const std::string withSixel = "\x1b[?62;4;22c";
const std::string withoutSixel = "\x1b[?62;22c";

struct ProbeCase {
    const char* name;
    std::string answer;
    const char* requested;
    bool multiplexer;
    GraphicsMode expected;
    CellPixels cell;
    int columns = 80, rows = 25; // the terminal's size
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphicsProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(GraphicsProbe, TheAnswersChooseTheWayTheChartIsShown) {
    const ProbeCase& c = GetParam();
    GraphicsAnswers answers = answersTo(c.answer);
    CellPixels cell = cellPixels(answers, c.columns, c.rows);
    EXPECT_EQ(cell.width, c.cell.width);
    EXPECT_EQ(cell.height, c.cell.height);
    EXPECT_EQ(chooseGraphics(c.requested, answers, c.multiplexer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GraphicsProbe,
    ::testing::Values(
        ProbeCase{"kittyFirst",
                  kittyYes + "\x1b[6;20;10t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Kitty,
                  {10, 20}},
        ProbeCase{"sixelByAttributes",
                  kittyNo + "\x1b[6;20;10t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {10, 20}},
        ProbeCase{"cellFromTheWindow",
                  "\x1b[4;500;800t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {10, 20}},
        // A terminal larger than the game's 80x25 says how large its text
        // area is: the cells are that divided by its own rows and columns.
        ProbeCase{"cellFromTheWindowOfALargerTerminal",
                  "\x1b[4;1000;1600t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {10, 20},
                  160,
                  50},
        // Sizes no terminal has are taken as no answer, and a cell that is
        // implausible leaves the window's area to tell.
        ProbeCase{
            "aHugeCell", "\x1b[6;99999;99999t" + withSixel, "auto", false, GraphicsMode::Sixel, {}},
        ProbeCase{"aCellOfThreePixels",
                  "\x1b[6;3;3t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {}},
        ProbeCase{"aCellTooWideForEightyColumns",
                  "\x1b[6;200;200t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {}},
        ProbeCase{"aHugeWindow",
                  "\x1b[4;99999;99999t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {}},
        ProbeCase{"aHugeCellButAPlausibleWindow",
                  "\x1b[6;99999;99999t\x1b[4;500;800t" + withSixel,
                  "auto",
                  false,
                  GraphicsMode::Sixel,
                  {10, 20}},
        ProbeCase{"sixelWithoutACellSize", withSixel, "auto", false, GraphicsMode::Sixel, {}},
        ProbeCase{"neither",
                  "\x1b[6;16;8t" + withoutSixel,
                  "auto",
                  false,
                  GraphicsMode::Braille,
                  {8, 16}},
        ProbeCase{"noAnswerAtAll", "", "auto", false, GraphicsMode::Braille, {}},
        ProbeCase{
            "insideAMultiplexer", kittyYes + withSixel, "auto", true, GraphicsMode::Braille, {}},
        ProbeCase{
            "brailleAsked", kittyYes + withSixel, "braille", false, GraphicsMode::Braille, {}},
        ProbeCase{"sixelAsked", withoutSixel, "sixel", true, GraphicsMode::Sixel, {}},
        ProbeCase{"kittyAsked", "", "kitty", false, GraphicsMode::Kitty, {}},
        ProbeCase{"noneAsked", kittyYes + withSixel, "none", false, GraphicsMode::None, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The text area the sixel picture is placed in: the cells where their size
// is known, else what the terminal's window says, where plausible.
TEST(GraphicsProbe, TheTextAreaFromTheCellsOrTheWindow) {
    EXPECT_EQ(textArea({10, 20}, 160, 50, {1604, 1004}), (PixelSize{1600, 1000}));
    EXPECT_EQ(textArea({}, 80, 24, {1044, 652}), (PixelSize{1044, 652}));
    EXPECT_EQ(textArea({}, 80, 24, {}), PixelSize{});
    EXPECT_EQ(textArea({}, 80, 24, {60000, 60000}), PixelSize{});
    EXPECT_EQ(textArea({}, 80, 24, {100, 60}), PixelSize{}); // cells of one pixel
    EXPECT_EQ(textArea({99999, 99999}, 80, 25, {}), PixelSize{});
    EXPECT_EQ(textArea({10, 20}, 0, 0, {800, 500}), PixelSize{});
}

// Only the device attributes mark the answers as complete, with or without sixel among them. The
// kitty and cell size replies do not, so a wait cannot end on them.
TEST(GraphicsProbe, TheAttributesCloseTheRoundTrip) {
    EXPECT_FALSE(answersTo(kittyYes + "\x1b[6;20;10t").complete);
    EXPECT_TRUE(answersTo(kittyYes + withoutSixel).complete);
}

// An answer that comes after the front end stopped waiting is never typed
// into the game.
TEST(GraphicsProbe, ALateAnswerIsNoKey) {
    for (const TerminalInput& input :
         decodeAll(kittyNo + "\x1b[6;20;10t\x1b[4;500;800t\x1b[?2;0;1000;648S\x1b[?2;3;0S" +
                   withSixel + "\x1b[?2026;2$y")) {
        EXPECT_NE(input.kind, TerminalInput::Kind::Key);
    }
    // Cut short, it is dropped whole.
    std::vector<TerminalInput> cut = decodeAll("\x1b_Gi=31;O");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].key.kind, Key::Kind::Other);
}

// The largest sixel image a terminal takes now, and a terminal that could
// not say.
TEST(GraphicsProbe, TheLargestSixelImage) {
    GraphicsAnswers answers = answersTo("\x1b[?2;0;1000;648S" + withSixel);
    EXPECT_EQ(answers.sixelWidth, 1000);
    EXPECT_EQ(answers.sixelHeight, 648);
    answers = answersTo("\x1b[?2;3;0S" + withSixel);
    EXPECT_EQ(answers.sixelWidth, 0);
    EXPECT_EQ(answers.sixelHeight, 0);
}

// However late they come, the answers to the start questions are no keys;
// the cursor position answer looks like F3 with a modifier, so only the one
// owed is taken as an answer.
TEST(StartAnswers, AreKnownHoweverLateTheyCome) {
    StartAnswers owed;
    owed.asked();
    for (const TerminalInput& input :
         decodeAll(kittyNo + "\x1b[6;20;10t\x1b[4;500;800t\x1b[?2;0;1000;648S" + withSixel +
                   "\x1b[?2026;2$y\x1b[1;2R"))
        EXPECT_TRUE(owed.isAnswer(input)) << static_cast<int>(input.kind);
    std::vector<TerminalInput> shiftF3 = decodeAll("\x1b[1;2R");
    ASSERT_EQ(shiftF3.size(), 1u);
    EXPECT_FALSE(owed.isAnswer(shiftF3[0]));
    for (const TerminalInput& key : decodeAll("x\r\x1b[A"))
        EXPECT_FALSE(owed.isAnswer(key));
}

// The kitty commands of an update, by image id, with their payloads joined.
struct KittyImage {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// Walks the commands from one ESC _ G to the next and groups them by image id, so a test can count
// the rows sent and look at each one.
std::map<int, KittyImage> kittyImages(const std::string& bytes) {
    std::map<int, KittyImage> images;
    int current = 0;
    for (std::size_t at = bytes.find("\x1b_G"); at != std::string::npos;
         at = bytes.find("\x1b_G", at + 1)) {
        std::size_t end = bytes.find("\x1b\\", at);
        std::string body = bytes.substr(at + 3, end - at - 3);
        std::string control = body.substr(0, body.find(';'));
        std::string data = body.substr(body.find(';') + 1);
        std::map<std::string, std::string> keys;
        // For "a=T,i=3" the first comma is at 3, giving the pair "a=T" and a next start of 4. No
        // comma follows, so the second pair runs to the end and p jumps to the size, which ends
        // the loop.
        for (std::size_t p = 0; p < control.size();) {
            std::size_t comma = control.find(',', p);
            std::string pair = control.substr(p, comma - p);
            keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
            p = comma == std::string::npos ? control.size() : comma + 1;
        }
        // A long payload is split into chunks, and the later ones carry no id. They belong to the
        // image named last, so their data is appended there and the keys of its first command are
        // kept.
        if (keys.count("i")) {
            current = std::stoi(keys["i"]);
            images[current].keys = keys;
        }
        images[current].payload += data;
    }
    return images;
}

// Each character adds six bits and a byte leaves as soon as eight are there. "TW" is 19 and 22, so
// bits is 1238 with a count of 12; shifting by the 4 left over gives 77. Padding ends the loop,
// and leftover bits are dropped.
std::vector<std::uint8_t> unbase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        return c == '+' ? 62 : 63;
    };
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | static_cast<std::uint32_t>(value(c));
        if ((count += 6) >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return out;
}

// The size must be the exact unpacked length: zlib takes it as the room available and returns the
// bytes written, so data too long fails the first check and data too short the second. These are
// EXPECT checks because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& packed, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    uLongf length = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    EXPECT_EQ(length, size);
    return out;
}

TEST(KittyGraphics, EveryRowFirstThenOnlyTheRowsThatChanged) {
    GraphicsPlane plane;
    plane.line(0, 0, 639, 399, 2);
    KittyGraphics kitty;
    std::map<int, KittyImage> first = kittyImages(kitty.update(plane));
    // The diagonal crosses all 25 text rows, each 400 / 25 = 16 pixels high, and each row is an
    // image of its own with the row number as its id.
    ASSERT_EQ(first.size(), 25u);
    const KittyImage& top = first.at(1);
    // The command sends and shows the image at once: 640 by 16 pixels laid over 80 columns and 1
    // row, compressed with zlib.
    EXPECT_EQ(top.keys.at("a"), "T");
    EXPECT_EQ(top.keys.at("s"), "640");
    EXPECT_EQ(top.keys.at("v"), "16");
    EXPECT_EQ(top.keys.at("c"), "80");
    EXPECT_EQ(top.keys.at("r"), "1");
    // The limit is half the lowest 32-bit integer. Only images below it go under cells that have a
    // background colour of their own.
    EXPECT_LT(std::stoll(top.keys.at("z")), -1073741824LL); // under reverse-video cells too
    EXPECT_EQ(top.keys.at("o"), "z");

    EXPECT_EQ(kitty.update(plane), "");

    // Both points have y / 16 = 2, the third row counted from 1, so two changed pixels cost a
    // single image.
    plane.point(100, 40, 6); // text row 3
    plane.point(101, 41, 6);
    std::string again = kitty.update(plane);
    std::map<int, KittyImage> changed = kittyImages(again);
    ASSERT_EQ(changed.size(), 1u);
    ASSERT_EQ(changed.begin()->first, 3);
    // An image appears at the cursor, so the update has to move it to the first column of the row.
    EXPECT_NE(again.find("\x1b[3;1H"), std::string::npos);

    // Three bytes per pixel, row by row from y = 32. The point at (100, 40) therefore starts at
    // byte (8 * 640 + 100) * 3 = 15660.
    std::vector<std::uint8_t> rgb = inflate(unbase64(changed.at(3).payload), 640 * 16 * 3);
    for (int y = 32; y < 48; ++y)
        for (int x = 0; x < 640; ++x) {
            const Rgb& want = digitalColours[plane.pixel(x, y)];
            std::size_t at = static_cast<std::size_t>(((y - 32) * 640 + x) * 3);
            ASSERT_EQ(Rgb({rgb[at], rgb[at + 1], rgb[at + 2]}), want) << x << "," << y;
        }

    // After this nothing is assumed about what the terminal shows, so even unchanged rows are
    // sent.
    kitty.invalidate();
    EXPECT_EQ(kittyImages(kitty.update(plane)).size(), 25u);
}

// Only rows written since the last update are looked at, and of those only
// the ones whose pixels differ are sent; another plane's rows are all
// compared with what the terminal shows.
TEST(KittyGraphics, RowsDrawnAgainAsTheyWereAndOtherPlanes) {
    GraphicsPlane plane;
    plane.line(0, 0, 639, 399, 2);
    KittyGraphics kitty;
    kitty.update(plane);
    plane.line(0, 0, 639, 399, 2);
    EXPECT_EQ(kitty.update(plane), "");

    // Clearing and redrawing writes every row again, but only the one with the new point differs:
    // 390 / 16 = 24, which is row 25.
    plane.clear();
    plane.line(0, 0, 639, 399, 2);
    plane.point(5, 390, 4); // text row 25
    EXPECT_EQ(kittyImages(kitty.update(plane)).size(), 1u);

    GraphicsPlane other; // written in its first row only
    other.point(0, 0, 2);
    std::map<int, KittyImage> shown = kittyImages(kitty.update(other));
    EXPECT_EQ(shown.size(), 25u); // each row showed the diagonal
    EXPECT_EQ(kitty.update(other), "");
    // Nothing was written to this plane since its last update, yet all rows go out because the
    // terminal now shows the other one.
    EXPECT_EQ(kittyImages(kitty.update(plane)).size(), 25u);
}

// A cell size no terminal has sends the rows as with none known, for the
// terminal to scale: no image of gigabytes.
TEST(KittyGraphics, ACellSizeNoTerminalHasIsNotUsed) {
    GraphicsPlane plane;
    plane.line(0, 0, 639, 399, 2);
    for (CellPixels cell :
         {CellPixels{99999, 99999}, CellPixels{-5, 20}, CellPixels{2, 3}, CellPixels{200, 20}}) {
        KittyGraphics kitty(cell);
        std::map<int, KittyImage> images = kittyImages(kitty.update(plane));
        ASSERT_EQ(images.size(), 25u);
        EXPECT_EQ(images.at(1).keys.at("s"), "640") << cell.width << "x" << cell.height;
        EXPECT_EQ(images.at(1).keys.at("v"), "16");
    }
    KittyGraphics scaled(CellPixels{10, 20});
    std::map<int, KittyImage> images = kittyImages(scaled.update(plane));
    EXPECT_EQ(images.at(1).keys.at("s"), "800");
    EXPECT_EQ(images.at(1).keys.at("v"), "20");
    std::vector<std::uint8_t> rgb = inflate(unbase64(images.at(2).payload), 800 * 20 * 3);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 800; ++x) {
            const Rgb& want = digitalColours[plane.pixel(x * 640 / 800, 16 + y * 16 / 20)];
            std::size_t at = static_cast<std::size_t>((y * 800 + x) * 3);
            ASSERT_EQ(Rgb({rgb[at], rgb[at + 1], rgb[at + 2]}), want) << x << "," << y;
        }
}

// A sixel image read back into pixels: the colour painted at each pixel,
// -1 where nothing was painted.
std::vector<int> paintedPixels(const std::string& sixel, int& width, int& height) {
    std::size_t at = sixel.find("\"1;1;");
    EXPECT_NE(at, std::string::npos);
    // Skips the five characters of the mark, a quote and "1;1;", to reach the width; stoi stops at
    // the semicolon before the height.
    std::size_t p = at + 5;
    width = std::stoi(sixel.substr(p));
    p = sixel.find(';', p) + 1;
    height = std::stoi(sixel.substr(p));
    std::vector<int> pixels(static_cast<std::size_t>(width * height), -1);
    int band = 0, x = 0, colour = 0;
    for (std::size_t i = sixel.find('#', p); i < sixel.size() && sixel[i] != '\x1b';) {
        char c = sixel[i];
        if (c == '#') {
            std::size_t end = i + 1;
            while (isdigit(static_cast<unsigned char>(sixel[end])))
                ++end;
            colour = std::stoi(sixel.substr(i + 1, end - i - 1));
            // A definition carries its colour values after the number. They are skipped, because
            // the tests compare colour numbers with the picture's own and not shades.
            if (sixel[end] == ';') { // a palette entry
                while (sixel[end] != '#' && sixel[end] != '-' && sixel[end] != '!' &&
                       !(sixel[end] >= '?' && sixel[end] <= '~'))
                    ++end;
            }
            i = end;
        } else if (c == '$') {
            // A return to the left edge stays in the same band of six pixel rows, so the next
            // colour is laid over it. A '-' goes on to the band below.
            x = 0, ++i;
        } else if (c == '-') {
            x = 0, ++band, ++i;
        } else {
            int repeat = 1;
            if (c == '!') {
                std::size_t end = i + 1;
                while (isdigit(static_cast<unsigned char>(sixel[end])))
                    ++end;
                repeat = std::stoi(sixel.substr(i + 1, end - i - 1));
                i = end;
                c = sixel[i];
            }
            // The six bits paint downwards from the lowest: '@' is 1 and paints the top pixel
            // only, '~' is 63 and paints all six. A clear bit leaves the pixel as it was.
            int bits = c - '?';
            for (int r = 0; r < repeat; ++r, ++x)
                for (int dy = 0; dy < 6; ++dy)
                    if (bits >> dy & 1) {
                        int y = band * 6 + dy;
                        // The last band may reach below the image. At a height of 80, band 13
                        // covers rows 78 to 83 and the final four are ignored.
                        if (y < height && x < width)
                            pixels[static_cast<std::size_t>(y * width + x)] = colour;
                    }
            ++i;
        }
    }
    return pixels;
}

// Blocks of 8 by 16 pixels, one text cell each, whose colour differs from the neighbours on all
// four sides. A scaling error of one pixel shows at the block edges.
Picture stripes() {
    Picture picture;
    for (int y = 0; y < Picture::height; ++y)
        for (int x = 0; x < Picture::width; ++x)
            picture.at(x, y) = static_cast<std::uint8_t>((x / 8 + y / 16) % 8);
    return picture;
}

struct LayoutCase {
    const char* what;
    PixelSize area, limit;
    SixelLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class SixelLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SixelLayouts, AWholeScaleInTheMiddleWithinTheLargestImage) {
    const LayoutCase& c = GetParam();
    SixelLayout got = sixelLayout(c.area, c.limit);
    EXPECT_EQ(got, c.layout) << "scale " << got.scale << " at " << got.left << "," << got.top;
    if (!got.fits() || !c.area.known()) return;
    // The image from the area's corner to the picture's far corner is within
    // the terminal's largest image and its text area.
    const PixelSize limit = c.limit.known() ? c.limit : defaultSixelLimit;
    EXPECT_LE(got.left + 640 * got.scale, std::min(limit.width, c.area.width));
    EXPECT_LE(got.top + 400 * got.scale, std::min(limit.height, c.area.height));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, SixelLayouts,
    ::testing::Values(
        LayoutCase{"xterm of 1040x675 that does not say", {1040, 675}, {}, {1, 200, 137}},
        LayoutCase{"xterm of 1040x648 at its default", {1040, 648}, {1000, 648}, {1, 200, 124}},
        LayoutCase{"a large terminal", {2600, 1700}, {4096, 4096}, {4, 20, 50}},
        LayoutCase{"wide: bars left and right", {1920, 1080}, {8192, 8192}, {2, 320, 140}},
        LayoutCase{"a limit smaller than the middle", {2000, 1300}, {1000, 1000}, {1, 360, 450}},
        LayoutCase{"exactly the machine's size", {640, 400}, {}, {1, 0, 0}},
        LayoutCase{"a terminal too small", {600, 380}, {}, {}},
        LayoutCase{"a limit too small", {1600, 1000}, {600, 600}, {}},
        LayoutCase{"a text area not known", {}, {}, {1, 0, 0}}),
    testing::NamedByPrinting());

TEST(SixelScreen, RowsAtTheirScaleAndPlaceAndNothingPaintedAboveOrLeftOfThem) {
    Picture picture = stripes();
    int width = 0, height = 0;
    const SixelLayout layout{2, 30, 10};
    std::vector<int> pixels = paintedPixels(sixelRows(picture, 3, 4, layout), width, height);
    EXPECT_EQ(width, 30 + 1280);
    EXPECT_EQ(height, 10 + 4 * 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int got = pixels[static_cast<std::size_t>(y * width + x)];
            int want = y < 10 + 2 * 32 || x < 30 ? -1 : picture.at((x - 30) / 2, (y - 10) / 2);
            ASSERT_EQ(got, want) << x << "," << y;
        }
}

// A layout no terminal gives is held to what a text area can be: the work
// and the image stay bounded.
TEST(SixelScreen, AHugeLayoutIsBounded) {
    Picture picture = stripes();
    std::string rows = sixelRows(picture, 1, 25, {99999, 99999, 99999});
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(rows.c_str(), "\x1bP0;1;0q\"1;1;%d;%d", &width, &height), 2);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, largestTextArea);
    EXPECT_LE(height, largestTextArea);
}

TEST(SixelScreen, OnlyChangedRowsAreSentAgain) {
    Picture picture = stripes();
    SixelScreen screen({1, 0, 0});
    std::string first = screen.update(picture);
    int width = 0, height = 0;
    std::vector<int> all = paintedPixels(first, width, height);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(std::count(all.begin(), all.end(), -1), 0);
    EXPECT_EQ(screen.update(picture), "");

    picture.at(5, 16 * 9 + 3) = 7; // text row 10
    std::string again = screen.update(picture);
    std::vector<int> painted = paintedPixels(again, width, height);
    EXPECT_EQ(height, 160);
    for (int y = 0; y < height; ++y) {
        bool expected = y >= 144;
        EXPECT_EQ(painted[static_cast<std::size_t>(y * width + 5)] != -1, expected) << y;
    }
    EXPECT_EQ(painted[static_cast<std::size_t>((16 * 9 + 3) * width + 5)], 7);
}

// The text cursor is in the picture as the window draws it: the two lowest
// pixel rows of its cell in the colour of the text. Moved, it sends its old
// and its new row.
TEST(SixelScreen, TheCursorIsDrawnInThePicture) {
    Picture picture; // black
    SixelScreen screen({1, 0, 0});
    int width = 0, height = 0;
    std::vector<int> shown =
        paintedPixels(screen.update(picture, TextCursor{3, 10, 6}), width, height);
    for (int y = 32; y < 48; ++y)
        for (int x = 64; x < 88; ++x) {
            const bool cursor = y >= 46 && x >= 72 && x < 80;
            ASSERT_EQ(shown[static_cast<std::size_t>(y * width + x)], cursor ? 6 : 0)
                << x << "," << y;
        }
    EXPECT_EQ(screen.update(picture, TextCursor{3, 10, 6}), "");

    // Row 3 and row 5 are two images.
    std::string moved = screen.update(picture, TextCursor{5, 81, 7});
    const std::size_t second = moved.find("\x1bP", 1);
    ASSERT_NE(second, std::string::npos);
    std::vector<int> row3 = paintedPixels(moved.substr(0, second), width, height);
    EXPECT_EQ(height, 3 * 16);
    EXPECT_EQ(row3[static_cast<std::size_t>(47 * width + 72)], 0);
    std::vector<int> row5 = paintedPixels(moved.substr(second), width, height);
    EXPECT_EQ(height, 5 * 16);
    EXPECT_EQ(row5[static_cast<std::size_t>(79 * width + 639)], 7); // column 81 is drawn at 80
    EXPECT_EQ(row5[static_cast<std::size_t>(40 * width + 72)], -1); // row 4 is not sent
    EXPECT_EQ(paintedPixels(screen.update(picture), width, height)[79u * 640 + 639], 0);
}

} // namespace
} // namespace zelkora
