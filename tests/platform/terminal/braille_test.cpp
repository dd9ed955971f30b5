#include "platform/terminal/braille.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <random>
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

void PrintTo(const BrailleCase& c, std::ostream* os) {
    *os << c.what;
}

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
    ::testing::Values(
        BrailleCase{"nothing drawn", {}, 0x00, 0},
        BrailleCase{"top left pixel", {{0, 0, 2}}, 0x01, 2},
        BrailleCase{"bottom right pixel", {{7, 15, 5}}, 0x80, 5},
        BrailleCase{"each block edge", {{3, 4, 1}, {4, 3, 1}, {0, 12, 1}}, 0x4A, 1},
        BrailleCase{"right column middle", {{5, 9, 6}}, 0x20, 6},
        BrailleCase{"most lit pixels win",
                    {{0, 0, 4}, {1, 0, 4}, {7, 15, 2}, {6, 15, 2}, {5, 15, 2}},
                    0x81,
                    2},
        BrailleCase{"a tie goes to the lower colour", {{0, 0, 6}, {7, 15, 3}}, 0x81, 3},
        BrailleCase{"one colour in many rows",
                    {{0, 0, 5}, {7, 0, 5}, {3, 7, 5}, {4, 14, 5}},
                    0x01 | 0x08 | 0x02 | 0x80,
                    5},
        BrailleCase{"another colour in a later row",
                    {{0, 0, 4}, {1, 0, 4}, {0, 8, 2}, {1, 9, 2}, {2, 10, 2}},
                    0x01 | 0x04,
                    2},
        BrailleCase{"another colour beside the first", {{6, 3, 1}, {7, 3, 1}, {5, 3, 7}}, 0x08, 1}),
    testing::NamedByPrinting());

// Pixel by pixel, as a person would read the cell.
BrailleCell readByEye(const GraphicsPlane& plane, int row, int column) {
    int count[8] = {};
    BrailleCell cell;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            int colour = plane.pixel((column - 1) * 8 + x, (row - 1) * 16 + y);
            if (colour == 0) continue;
            ++count[colour];
            const std::uint8_t bits[4][2] = {
                {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
            cell.dots |= bits[y / 4][x / 4];
        }
    for (int c = 1; c < 8; ++c)
        if (count[c] > count[cell.colour]) cell.colour = static_cast<std::uint8_t>(c);
    return cell;
}

// Cells of scattered pixels of few or many colours, the same as read by eye.
TEST(BrailleCellTest, AgreesWithThePixelsOnScatteredCells) {
    std::mt19937 random(2026);
    GraphicsPlane plane;
    for (int i = 0; i < 20000; ++i) {
        int x = static_cast<int>(random() % 640), y = static_cast<int>(random() % 400);
        // Fewer colours at the left, all of them at the right.
        int colours = 1 + x / 100;
        plane.point(x, y, static_cast<int>(random() % static_cast<unsigned>(colours + 1)));
    }
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(brailleCell(plane, row, column), readByEye(plane, row, column))
                << "row " << row << " column " << column;
}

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
