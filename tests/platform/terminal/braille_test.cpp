#include "platform/terminal/braille.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora {
namespace {

struct Pixel {
    int x, y, colour;
};

struct BrailleCase {
    const char* what;
    std::vector<Pixel> pixels; // relative to the cell at row 2, column 3
    std::uint8_t dots;
    std::uint8_t colour;
};

class BrailleCellTest : public ::testing::TestWithParam<BrailleCase> {};

TEST_P(BrailleCellTest, DotsAndColourOfTheCell) {
    const BrailleCase& c = GetParam();
    GraphicsPlane plane;
    const int left = 16, top = 16; // row 2, column 3
    for (const Pixel& p : c.pixels)
        plane.point(left + p.x, top + p.y, p.colour);
    // A pixel just outside the cell never counts.
    plane.point(left - 1, top, 7);
    plane.point(left + 8, top + 16, 7);
    EXPECT_EQ(brailleCell(plane, 2, 3), (BrailleCell{c.dots, c.colour})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    KnownCells, BrailleCellTest,
    ::testing::Values(BrailleCase{"nothing drawn", {}, 0x00, 0},
                      BrailleCase{"top left pixel", {{0, 0, 2}}, 0x01, 2},
                      BrailleCase{"bottom right pixel", {{7, 15, 5}}, 0x80, 5},
                      BrailleCase{"each block edge", {{3, 4, 1}, {4, 3, 1}, {0, 12, 1}}, 0x4A, 1},
                      BrailleCase{"right column middle", {{5, 9, 6}}, 0x20, 6},
                      BrailleCase{"most lit pixels win",
                                  {{0, 0, 4}, {1, 0, 4}, {7, 15, 2}, {6, 15, 2}, {5, 15, 2}},
                                  0x81,
                                  2},
                      BrailleCase{
                          "a tie goes to the lower colour", {{0, 0, 6}, {7, 15, 3}}, 0x81, 3}));

TEST(BrailleCellTest, AFilledCellLightsEveryDot) {
    GraphicsPlane plane;
    plane.filledBox(0, 0, 7, 15, 3);
    EXPECT_EQ(brailleCell(plane, 1, 1), (BrailleCell{0xFF, 3}));
    EXPECT_EQ(brailleCell(plane, 1, 2), (BrailleCell{0x00, 0}));
}

TEST(BrailleGlyphTest, IsTheBrailleCharacterOfTheDots) {
    EXPECT_EQ(brailleGlyph(0x00), "\u2800");
    EXPECT_EQ(brailleGlyph(0x41), "\u2841");
    EXPECT_EQ(brailleGlyph(0xFF), "\u28FF");
}

} // namespace
} // namespace zelkora
