#include "platform/machine/graphics_plane.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelkora {
namespace {

using Cells = std::vector<std::pair<int, int>>; // (row, column)

Cells listOf(const CellMap& m) {
    Cells cells;
    for (int row = 1; row <= CellMap::rows; ++row)
        for (int column = 1; column <= CellMap::columns; ++column)
            if (m.test(row, column)) cells.emplace_back(row, column);
    return cells;
}

// The cells holding a lit pixel, read pixel by pixel.
CellMap litCells(const GraphicsPlane& p) {
    CellMap m;
    for (int y = 0; y < GraphicsPlane::height; ++y)
        for (int x = 0; x < GraphicsPlane::width; ++x)
            if (p.pixel(x, y)) m.set(y / 16 + 1, x / 8 + 1);
    return m;
}

CellMap changedBy(GraphicsPlane& p, const std::function<void(GraphicsPlane&)>& draw) {
    auto before = p.generation();
    draw(p);
    return p.changedSince(before);
}

struct DrawCase {
    std::string name;
    std::function<void(GraphicsPlane&)> draw;
    Cells cells;
};

// A cell is 8 pixels wide and 16 high: column c holds x 8(c-1)..8c-1, row r
// holds y 16(r-1)..16r-1.
const std::vector<DrawCase>& drawCases() {
    static const std::vector<DrawCase> cases = {
        {"point", [](GraphicsPlane& p) { p.point(8, 16, 7); }, {{2, 2}}},
        {"point off the plane", [](GraphicsPlane& p) { p.point(-1, 0, 7); }, {}},
        {"last pixel", [](GraphicsPlane& p) { p.point(639, 399, 7); }, {{25, 80}}},
        {"horizontal line",
         [](GraphicsPlane& p) { p.line(20, 20, 4, 20, 7); },
         {{2, 1}, {2, 2}, {2, 3}}},
        {"vertical line",
         [](GraphicsPlane& p) { p.line(9, 10, 9, 40, 7); },
         {{1, 2}, {2, 2}, {3, 2}}},
        {"diagonal line",
         [](GraphicsPlane& p) { p.line(0, 0, 31, 31, 7); },
         {{1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {"patterned line marks only the pixels it lights",
         [](GraphicsPlane& p) { p.line(0, 0, 31, 0, 7, 0x0001); },
         {{1, 2}, {1, 4}}},
        {"empty pattern", [](GraphicsPlane& p) { p.line(0, 0, 100, 50, 7, 0); }, {}},
        {"line clipped at the left",
         [](GraphicsPlane& p) { p.line(-100, 399, 10, 399, 7); },
         {{25, 1}, {25, 2}}},
        {"line wholly off the plane", [](GraphicsPlane& p) { p.line(-50, -50, -1, -10, 7); }, {}},
        {"diagonal entering the plane",
         [](GraphicsPlane& p) { p.line(-8, -8, 7, 7, 7); },
         {{1, 1}}},
        {"line step",
         [](GraphicsPlane& p) {
             p.point(100, 100, 7);
             p.lineStep(0, 20, 7);
         },
         {{7, 13}, {8, 13}}},
        {"box outline leaves its inside",
         [](GraphicsPlane& p) { p.box(4, 4, 27, 40, 7); },
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"filled box",
         [](GraphicsPlane& p) { p.filledBox(27, 40, 4, 4, 7); },
         {{1, 1},
          {1, 2},
          {1, 3},
          {1, 4},
          {2, 1},
          {2, 2},
          {2, 3},
          {2, 4},
          {3, 1},
          {3, 2},
          {3, 3},
          {3, 4}}},
        {"filled box over the corner",
         [](GraphicsPlane& p) { p.filledBox(630, 390, 900, 900, 7); },
         {{25, 79}, {25, 80}}},
        {"filled box off the plane",
         [](GraphicsPlane& p) { p.filledBox(700, 0, 800, 399, 7); },
         {}},
        {"circle of radius 0", [](GraphicsPlane& p) { p.circle(100, 200, 0, 7); }, {{13, 13}}},
        // x 80..120, y 180..220; only the rightmost point reaches column 16.
        {"circle leaves its middle",
         [](GraphicsPlane& p) { p.circle(100, 200, 20, 7); },
         {{12, 11},
          {12, 12},
          {12, 13},
          {12, 14},
          {12, 15},
          {13, 11},
          {13, 15},
          {13, 16},
          {14, 11},
          {14, 12},
          {14, 13},
          {14, 14},
          {14, 15}}},
        {"black marks what it writes", [](GraphicsPlane& p) { p.line(0, 17, 7, 17, 0); }, {{2, 1}}},
    };
    return cases;
}

TEST(PlaneChanges, EachOperationMarksExactlyTheCellsItWrote) {
    for (const auto& c : drawCases()) {
        GraphicsPlane p;
        p.point(320, 390, 3); // an earlier drawing, seen before the case
        EXPECT_EQ(listOf(changedBy(p, c.draw)), c.cells) << c.name;
    }
}

// On a black plane, drawing in a colour lights every pixel it writes.
TEST(PlaneChanges, MarksAgreeWithTheLitPixels) {
    for (const auto& c : drawCases()) {
        if (c.name == "black marks what it writes") continue;
        GraphicsPlane p;
        CellMap changed = changedBy(p, c.draw);
        EXPECT_EQ(listOf(changed), listOf(litCells(p))) << c.name;
    }
}

TEST(PlaneChanges, ClearMarksAndBlackensOnlyWhatWasDrawn) {
    GraphicsPlane p;
    EXPECT_TRUE(changedBy(p, [](GraphicsPlane& q) { q.clear(); }).none());

    p.point(8, 16, 5);
    p.line(600, 399, 639, 399, 6);
    EXPECT_EQ(listOf(changedBy(p, [](GraphicsPlane& q) { q.clear(); })),
              (Cells{{2, 2}, {25, 76}, {25, 77}, {25, 78}, {25, 79}, {25, 80}}));
    EXPECT_TRUE(litCells(p).none());

    // What the first clear blackened is not cleared again.
    p.filledBox(0, 0, 15, 15, 2);
    EXPECT_EQ(listOf(changedBy(p, [](GraphicsPlane& q) { q.clear(); })), (Cells{{1, 1}, {1, 2}}));
    EXPECT_TRUE(litCells(p).none());
    EXPECT_TRUE(changedBy(p, [](GraphicsPlane& q) { q.clear(); }).none());
}

TEST(PlaneChanges, ClearAfterAFullPlaneBlackensEverything) {
    GraphicsPlane p;
    p.filledBox(0, 0, 639, 399, 7);
    CellMap changed = changedBy(p, [](GraphicsPlane& q) { q.clear(); });
    EXPECT_EQ(changed.count(), CellMap::rows * CellMap::columns);
    EXPECT_TRUE(litCells(p).none());
}

TEST(PlaneChanges, EachReaderTakesItsOwnChanges) {
    GraphicsPlane p;
    PlaneChanges renderer, compositor;
    p.point(8, 0, 1);
    EXPECT_EQ(listOf(renderer.take(p)), (Cells{{1, 2}}));
    EXPECT_TRUE(renderer.take(p).none());

    p.point(0, 0, 1);
    EXPECT_EQ(listOf(renderer.take(p)), (Cells{{1, 1}}));
    EXPECT_TRUE(renderer.take(p).none());
    // The other reader has seen nothing yet.
    EXPECT_EQ(listOf(compositor.take(p)), (Cells{{1, 1}, {1, 2}}));

    p.point(639, 0, 1);
    p.point(0, 399, 1);
    EXPECT_EQ(listOf(compositor.take(p)), (Cells{{1, 80}, {25, 1}}));
    EXPECT_EQ(listOf(renderer.take(p)), (Cells{{1, 80}, {25, 1}}));
}

// A reader starts from a black plane, so a plane never drawn on costs it
// nothing; one that forgot what it showed takes every cell.
TEST(PlaneChanges, AnotherPlaneShowsWhatWasDrawnAndForgettingEverything) {
    GraphicsPlane a, b;
    PlaneChanges reader;
    EXPECT_TRUE(reader.take(a).none());
    b.filledBox(0, 390, 639, 399, 3);
    b.clear();
    b.point(639, 0, 2);
    EXPECT_EQ(reader.take(b).count(), CellMap::columns + 1) << "the cleared row and the point";
    EXPECT_TRUE(reader.take(b).none());
    reader.forget();
    EXPECT_EQ(reader.take(b).count(), CellMap::rows * CellMap::columns);
    EXPECT_TRUE(reader.take(b).none());
}

} // namespace
} // namespace zelkora
