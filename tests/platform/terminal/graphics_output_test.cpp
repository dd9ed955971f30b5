// How the terminal front end finds out what a terminal can show, and what
// it sends to one that shows pixels.
#include "platform/machine/graphics_plane.h"
#include "platform/machine/key_decoder.h"
#include "platform/picture/picture.h"
#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_screen.h"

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
    while (auto input = decoder.next(now + std::chrono::seconds(1)))
        out.push_back(*input);
    return out;
}

GraphicsAnswers answersTo(std::string_view bytes) {
    GraphicsAnswers answers;
    for (const TerminalInput& input : decodeAll(bytes))
        noteGraphicsAnswer(answers, input);
    return answers;
}

const std::string kittyYes = "\x1b_Gi=31;OK\x1b\\";
const std::string kittyNo = "\x1b_Gi=31;ENOTSUPPORTED:unknown format\x1b\\";
const std::string withSixel = "\x1b[?62;4;22c";
const std::string withoutSixel = "\x1b[?62;22c";

struct ProbeCase {
    const char* name;
    std::string answer;
    const char* requested;
    bool multiplexer;
    GraphicsMode expected;
    CellPixels cell;
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class GraphicsProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(GraphicsProbe, TheAnswersChooseTheWayTheChartIsShown) {
    const ProbeCase& c = GetParam();
    GraphicsAnswers answers = answersTo(c.answer);
    CellPixels cell = cellPixels(answers, 80, 25);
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
        ProbeCase{"kittyAsked", "", "kitty", false, GraphicsMode::Kitty, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GraphicsProbe, TheAttributesCloseTheRoundTrip) {
    EXPECT_FALSE(answersTo(kittyYes + "\x1b[6;20;10t").complete);
    EXPECT_TRUE(answersTo(kittyYes + withoutSixel).complete);
}

// An answer that comes after the front end stopped waiting is never typed
// into the game.
TEST(GraphicsProbe, ALateAnswerIsNoKey) {
    for (const TerminalInput& input :
         decodeAll(kittyNo + "\x1b[6;20;10t\x1b[4;500;800t" + withSixel + "\x1b[?2026;2$y")) {
        EXPECT_NE(input.kind, TerminalInput::Kind::Key);
    }
    // Cut short, it is dropped whole.
    std::vector<TerminalInput> cut = decodeAll("\x1b_Gi=31;O");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].key.kind, Key::Kind::Other);
}

// The kitty commands of an update, by image id, with their payloads joined.
struct KittyImage {
    std::map<std::string, std::string> keys;
    std::string payload;
};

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
        for (std::size_t p = 0; p < control.size();) {
            std::size_t comma = control.find(',', p);
            std::string pair = control.substr(p, comma - p);
            keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
            p = comma == std::string::npos ? control.size() : comma + 1;
        }
        if (keys.count("i")) {
            current = std::stoi(keys["i"]);
            images[current].keys = keys;
        }
        images[current].payload += data;
    }
    return images;
}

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
    ASSERT_EQ(first.size(), 25u);
    const KittyImage& top = first.at(1);
    EXPECT_EQ(top.keys.at("a"), "T");
    EXPECT_EQ(top.keys.at("s"), "640");
    EXPECT_EQ(top.keys.at("v"), "16");
    EXPECT_EQ(top.keys.at("c"), "80");
    EXPECT_EQ(top.keys.at("r"), "1");
    EXPECT_LT(std::stoll(top.keys.at("z")), -1073741824LL); // under reverse-video cells too
    EXPECT_EQ(top.keys.at("o"), "z");

    EXPECT_EQ(kitty.update(plane), "");

    plane.point(100, 40, 6); // text row 3
    plane.point(101, 41, 6);
    std::string again = kitty.update(plane);
    std::map<int, KittyImage> changed = kittyImages(again);
    ASSERT_EQ(changed.size(), 1u);
    ASSERT_EQ(changed.begin()->first, 3);
    EXPECT_NE(again.find("\x1b[3;1H"), std::string::npos);

    std::vector<std::uint8_t> rgb = inflate(unbase64(changed.at(3).payload), 640 * 16 * 3);
    for (int y = 32; y < 48; ++y)
        for (int x = 0; x < 640; ++x) {
            const Rgb& want = digitalColours[plane.pixel(x, y)];
            std::size_t at = static_cast<std::size_t>(((y - 32) * 640 + x) * 3);
            ASSERT_EQ(Rgb({rgb[at], rgb[at + 1], rgb[at + 2]}), want) << x << "," << y;
        }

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

    plane.clear();
    plane.line(0, 0, 639, 399, 2);
    plane.point(5, 390, 4); // text row 25
    EXPECT_EQ(kittyImages(kitty.update(plane)).size(), 1u);

    GraphicsPlane other; // written in its first row only
    other.point(0, 0, 2);
    std::map<int, KittyImage> shown = kittyImages(kitty.update(other));
    EXPECT_EQ(shown.size(), 25u); // each row showed the diagonal
    EXPECT_EQ(kitty.update(other), "");
    EXPECT_EQ(kittyImages(kitty.update(plane)).size(), 25u);
}

// A sixel image read back into pixels: the colour painted at each pixel,
// -1 where nothing was painted.
std::vector<int> paintedPixels(const std::string& sixel, int& width, int& height) {
    std::size_t at = sixel.find("\"1;1;");
    EXPECT_NE(at, std::string::npos);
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
            if (sixel[end] == ';') { // a palette entry
                while (sixel[end] != '#' && sixel[end] != '-' && sixel[end] != '!' &&
                       !(sixel[end] >= '?' && sixel[end] <= '~'))
                    ++end;
            }
            i = end;
        } else if (c == '$') {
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
            int bits = c - '?';
            for (int r = 0; r < repeat; ++r, ++x)
                for (int dy = 0; dy < 6; ++dy)
                    if (bits >> dy & 1) {
                        int y = band * 6 + dy;
                        if (y < height && x < width)
                            pixels[static_cast<std::size_t>(y * width + x)] = colour;
                    }
            ++i;
        }
    }
    return pixels;
}

Picture stripes() {
    Picture picture;
    for (int y = 0; y < Picture::height; ++y)
        for (int x = 0; x < Picture::width; ++x)
            picture.at(x, y) = static_cast<std::uint8_t>((x / 8 + y / 16) % 8);
    return picture;
}

TEST(SixelScreen, RowsScaledToTheCellsAndNothingPaintedAboveThem) {
    Picture picture = stripes();
    int width = 0, height = 0;
    std::vector<int> pixels = paintedPixels(sixelRows(picture, 3, 4, 10, 20), width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 80);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int got = pixels[static_cast<std::size_t>(y * width + x)];
            int want = y < 40 ? -1 : picture.at(x * 640 / 800, y * 400 / 500);
            ASSERT_EQ(got, want) << x << "," << y;
        }
}

TEST(SixelScreen, OnlyChangedRowsAreSentAgain) {
    Picture picture = stripes();
    SixelScreen screen(8, 16);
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

} // namespace
} // namespace zelkora
