#include "platform/picture/compositor.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora {
namespace {

// A font made by hand: "A" lights the whole top row of its cell, the
// double-byte "あ" the leftmost and rightmost pixel of its top row.
Font handFont() {
    Font font;
    GlyphBitmap a;
    a.rows[0] = 0xFF00;
    font.setSingle('A', a);
    GlyphBitmap wide;
    wide.width = 16;
    wide.rows[0] = 0x8001;
    std::string sjA = "あ"_sj.cp932();
    font.setPair(static_cast<std::uint8_t>(sjA[0]), static_cast<std::uint8_t>(sjA[1]), wide);
    return font;
}

constexpr int plainBlue = 1;
constexpr int red = 2;

struct Probe {
    int x, y, colour;
};

struct CompositorCase {
    const char* name;
    const char* text; // printed at row 1, column 1
    Colour colour;
    BlinkPhase phase;
    std::vector<Probe> probes;
};

void PrintTo(const CompositorCase& c, std::ostream* os) {
    *os << c.name;
}

class CompositorCases : public ::testing::TestWithParam<CompositorCase> {};

TEST_P(CompositorCases, PixelsShowTextOverGraphics) {
    const CompositorCase& c = GetParam();
    Font font = handFont();
    TextScreen screen;
    GraphicsPlane plane;
    plane.filledBox(0, 0, 31, 15, plainBlue);
    screen.setColour(c.colour);
    screen.print(utf8ToCp932Lossy(c.text));
    Picture picture;
    composePicture(picture, screen, plane, font, c.phase);
    for (const Probe& p : c.probes)
        EXPECT_EQ(picture.at(p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
}

const auto shown = BlinkPhase::Shown;
const auto hidden = BlinkPhase::Hidden;

INSTANTIATE_TEST_SUITE_P(
    Cells, CompositorCases,
    ::testing::Values(
        CompositorCase{"glyph over graphics",
                       "A",
                       red,
                       shown,
                       {{0, 0, red}, {7, 0, red}, {0, 1, plainBlue}, {7, 15, plainBlue}}},
        CompositorCase{
            "blank over graphics", " ", red, shown, {{0, 0, plainBlue}, {4, 8, plainBlue}}},
        CompositorCase{"reverse video",
                       "A",
                       red + 8,
                       shown,
                       {{0, 0, plainBlue}, {7, 0, plainBlue}, {0, 1, red}, {7, 15, red}}},
        CompositorCase{
            "reverse blank is a block", " ", red + 8, shown, {{0, 0, red}, {7, 15, red}}},
        CompositorCase{"blinking, shown", "A", red + 16, shown, {{0, 0, red}, {0, 1, plainBlue}}},
        CompositorCase{
            "blinking, hidden", "A", red + 16, hidden, {{0, 0, plainBlue}, {0, 1, plainBlue}}},
        CompositorCase{
            "blinking reverse, shown", "A", red + 24, shown, {{0, 0, plainBlue}, {0, 1, red}}},
        CompositorCase{"blinking reverse, hidden",
                       "A",
                       red + 24,
                       hidden,
                       {{0, 0, plainBlue}, {0, 1, plainBlue}}},
        CompositorCase{"double-byte across two cells",
                       "あ",
                       red,
                       shown,
                       {{0, 0, red},
                        {1, 0, plainBlue},
                        {7, 0, plainBlue},
                        {8, 0, plainBlue},
                        {15, 0, red},
                        {15, 1, plainBlue}}},
        CompositorCase{"full-width blank",
                       "　",
                       red,
                       shown,
                       {{0, 0, plainBlue}, {8, 8, plainBlue}, {15, 15, plainBlue}}},
        CompositorCase{
            "full-width blank in reverse", "　", red + 8, shown, {{0, 0, red}, {15, 15, red}}},
        CompositorCase{"a character the font lacks is a box",
                       "B",
                       red,
                       shown,
                       {{1, 1, red}, {6, 14, red}, {0, 0, plainBlue}, {3, 7, plainBlue}}},
        CompositorCase{"text beside the graphics",
                       "AA",
                       red,
                       shown,
                       {{8, 0, red}, {8, 1, plainBlue}, {32, 1, 0}}}),
    [](const auto& param) {
        std::string name;
        for (char ch : std::string(param.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(BlinkPhase, HalfASecondOnAndHalfASecondOff) {
    using std::chrono::milliseconds;
    EXPECT_EQ(blinkPhaseAt(milliseconds(0)), BlinkPhase::Shown);
    EXPECT_EQ(blinkPhaseAt(milliseconds(499)), BlinkPhase::Shown);
    EXPECT_EQ(blinkPhaseAt(milliseconds(500)), BlinkPhase::Hidden);
    EXPECT_EQ(blinkPhaseAt(milliseconds(999)), BlinkPhase::Hidden);
    EXPECT_EQ(blinkPhaseAt(milliseconds(1000)), BlinkPhase::Shown);
    EXPECT_EQ(untilBlinkChange(milliseconds(200)), milliseconds(300));
    EXPECT_EQ(untilBlinkChange(milliseconds(500)), milliseconds(500));
}

// The kept picture always equals one composed from nothing.
class CompositorUpdates : public ::testing::Test {
  protected:
    void expectSameAsFresh(BlinkPhase phase, const char* when) {
        compositor.update(screen, plane, phase);
        Picture fresh;
        composePicture(fresh, screen, plane, font, phase);
        EXPECT_TRUE(compositor.picture() == fresh) << when;
    }
    Font font = handFont();
    TextScreen screen;
    GraphicsPlane plane;
    Compositor compositor{font};
};

TEST_F(CompositorUpdates, FollowTextPlaneAndPhase) {
    expectSameAsFresh(BlinkPhase::Shown, "first picture");
    screen.locate(3, 10);
    screen.print("A");
    expectSameAsFresh(BlinkPhase::Shown, "text printed");
    plane.filledBox(60, 30, 200, 100, 5);
    expectSameAsFresh(BlinkPhase::Shown, "plane drawn under the text");
    screen.setColour(7 + 16);
    screen.locate(5, 1);
    screen.print("AAA");
    expectSameAsFresh(BlinkPhase::Shown, "blinking text");
    expectSameAsFresh(BlinkPhase::Hidden, "phase turned");
    screen.clear();
    expectSameAsFresh(BlinkPhase::Hidden, "screen cleared");
}

TEST_F(CompositorUpdates, ChangedLeadByteRedrawsItsTrailToo) {
    screen.print("あ"_sj.cp932());
    expectSameAsFresh(BlinkPhase::Shown, "first");
    // Β (83 A0) shares the trail byte of あ (82 A0): the trail cell itself
    // is unchanged, but its half of the glyph is not.
    screen.locate(1, 1);
    screen.print("\x83\xA0");
    expectSameAsFresh(BlinkPhase::Shown, "lead changed");
}

TEST_F(CompositorUpdates, NothingChangedMeansNoWork) {
    compositor.update(screen, plane, BlinkPhase::Shown);
    EXPECT_FALSE(compositor.update(screen, plane, BlinkPhase::Shown));
    // No blinking text: the phase alone changes nothing.
    EXPECT_FALSE(compositor.update(screen, plane, BlinkPhase::Hidden));
    screen.print("A");
    EXPECT_TRUE(compositor.update(screen, plane, BlinkPhase::Hidden));
}

} // namespace
} // namespace zelkora
