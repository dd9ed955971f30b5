#include "platform/machine/graphics_plane.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace zelkora {
namespace {

int litPixels(const GraphicsPlane& p) {
    int n = 0;
    for (int y = 0; y < GraphicsPlane::height; ++y)
        for (int x = 0; x < GraphicsPlane::width; ++x)
            n += p.pixel(x, y) != 0;
    return n;
}

TEST(GraphicsPlane, LineIncludesBothEnds) {
    GraphicsPlane p;
    p.line(10, 10, 20, 15, 3);
    EXPECT_EQ(p.pixel(10, 10), 3);
    EXPECT_EQ(p.pixel(20, 15), 3);
    EXPECT_EQ(litPixels(p), 11);
}

TEST(GraphicsPlane, PatternStartsWithItsHighBitAtTheFirstPoint) {
    GraphicsPlane p;
    p.line(0, 0, 31, 0, 7, 0xFF00);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(p.pixel(x, 0) != 0, (x % 16) < 8) << x;
    GraphicsPlane q;
    q.line(0, 5, 31, 5, 7, 0x0001);
    EXPECT_EQ(q.pixel(15, 5), 7);
    EXPECT_EQ(q.pixel(31, 5), 7);
    EXPECT_EQ(litPixels(q), 2);
}

TEST(GraphicsPlane, LineStepGoesOnFromTheLastPoint) {
    GraphicsPlane p;
    p.line(5, 5, 10, 5, 2);
    p.lineStep(0, 4, 4);
    EXPECT_EQ(p.pixel(10, 9), 4);
    EXPECT_EQ(p.lastX(), 10);
    EXPECT_EQ(p.lastY(), 9);
}

// Every operation, drawn far over each edge, stays inside the plane and still
// draws its visible part.
TEST(GraphicsPlane, EveryOperationIsClippedAtTheEdges) {
    const std::function<void(GraphicsPlane&)> draws[] = {
        [](GraphicsPlane& p) { p.line(-100, 200, 800, 200, 5); },
        [](GraphicsPlane& p) { p.line(320, -30000, 320, 30000, 5); },
        [](GraphicsPlane& p) { p.box(-10, -10, 300, 300, 5); },
        [](GraphicsPlane& p) { p.filledBox(600, 380, 900, 900, 5); },
        [](GraphicsPlane& p) { p.circle(0, 0, 50, 5); },
        [](GraphicsPlane& p) { p.circle(639, 399, 100, 5); },
        [](GraphicsPlane& p) { p.point(639, 399, 5); },
    };
    for (const auto& draw : draws) {
        GraphicsPlane p;
        draw(p);
        EXPECT_GT(litPixels(p), 0);
    }
    GraphicsPlane outside;
    outside.point(-1, 0, 5);
    outside.point(640, 10, 5);
    outside.line(-50, -50, -1, -10, 5);
    outside.filledBox(700, 0, 800, 399, 5);
    EXPECT_EQ(litPixels(outside), 0);
}

TEST(GraphicsPlane, FilledBoxCoversItsCornersInAnyOrder) {
    GraphicsPlane p;
    p.filledBox(503, 69, 500, 20, 3);
    EXPECT_EQ(p.pixel(500, 20), 3);
    EXPECT_EQ(p.pixel(503, 69), 3);
    EXPECT_EQ(p.pixel(504, 69), 0);
    EXPECT_EQ(litPixels(p), 4 * 50);
}

// The pixels of a line walked one step at a time, every pixel checked.
std::vector<std::pair<int, int>> walkedLine(int x1, int y1, int x2, int y2, std::uint16_t pattern) {
    std::vector<std::pair<int, int>> lit;
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    for (int step = 0;; ++step) {
        if ((pattern & (0x8000u >> (step % 16))) && GraphicsPlane::inside(x, y))
            lit.emplace_back(x, y);
        if (x == x2 && y == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    return lit;
}

// Solid and patterned lines, on the plane, across its edges and level or
// upright (drawn as spans): the same pixels as the walk.
TEST(GraphicsPlane, EveryLineLightsThePixelsOfItsWalk) {
    std::mt19937 random(77);
    auto coordinate = [&](int size) { return static_cast<int>(random() % (size + 200)) - 100; };
    const std::uint16_t patterns[] = {GraphicsPlane::solid, 0xF0F0, 0x0001, 0xAAAA, 0x8000};
    GraphicsPlane p;
    for (int i = 0; i < 1000; ++i) {
        int x1 = coordinate(640), y1 = coordinate(400), x2 = coordinate(640), y2 = coordinate(400);
        if (i % 4 == 1) y2 = y1;
        if (i % 4 == 2) x2 = x1;
        std::uint16_t pattern = patterns[i % 5];
        p.clear();
        p.line(x1, y1, x2, y2, 5, pattern);
        auto expected = walkedLine(x1, y1, x2, y2, pattern);
        int lit = 0;
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                lit += p.pixel(x, y) != 0;
        ASSERT_EQ(lit, static_cast<int>(std::set(expected.begin(), expected.end()).size()))
            << x1 << "," << y1 << " to " << x2 << "," << y2 << " pattern " << pattern;
        for (auto [x, y] : expected)
            ASSERT_EQ(p.pixel(x, y), 5) << x << "," << y;
    }
}

TEST(GraphicsPlane, CircleOutlineHasItsRadius) {
    GraphicsPlane p;
    p.circle(454, 325, 23, 6);
    EXPECT_EQ(p.pixel(454 + 23, 325), 6);
    EXPECT_EQ(p.pixel(454, 325 - 23), 6);
    EXPECT_EQ(p.pixel(454, 325), 0);
}

TEST(GraphicsPlane, ColoursAreKeptToEight) {
    GraphicsPlane p;
    p.point(1, 1, 7 + 16);
    EXPECT_EQ(p.pixel(1, 1), 7);
    p.clear();
    EXPECT_EQ(litPixels(p), 0);
}

} // namespace
} // namespace zelkora
