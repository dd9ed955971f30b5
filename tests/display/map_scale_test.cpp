#include "display/map_scale.h"

#include "display/console.h"
#include "support/chart_race.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

struct ScaleCase {
    int layout;
    Real percent;
    int x, y;
};

TEST(MapScale, PercentagesBecomePixelsOfEachLayout) {
    GameHarness h;
    const ScaleCase cases[] = {
        {0, 0, 40, 250},
        {0, 100, 500, 20},
        {0, 50, 270, 135},
        {0, 120, 592, -26},
        {0, -10, -6, 273},
        {1, 0, 530, 250},
        {1, 100, 600, 20},
        {1, 49.6f, 565, 136},
        {11, 50, 270, 325},
        {11, 0, 40, 370},
        {11, 100, 500, 280},
        {11, 90, 454, 289},
        {18, 95, 477, 285},
        {2, 60, 316, 316},
        // Exact halves go up, never to the even pixel.
        {0, 7.5f, 75, 233},
        {0, 5, 63, 239},
    };
    for (const ScaleCase& c : cases) {
        h.ctx.map.mapLayout = static_cast<Int>(c.layout);
        EXPECT_EQ(mapX(h.ctx, c.percent), c.x) << "layout " << c.layout << " " << c.percent;
        EXPECT_EQ(mapY(h.ctx, c.percent), c.y) << "layout " << c.layout << " " << c.percent;
    }
}

TEST(MapScale, PositionsAndTurnsOnTheChart) {
    GameHarness h;
    setUpRace(h.ctx, 2, 1, 1);
    h.ctx.map.mapLow = 0;
    h.ctx.map.mapHigh = 500;
    EXPECT_EQ(positionY(h.ctx, 0), 250);
    EXPECT_EQ(positionY(h.ctx, 18), 242);
    EXPECT_EQ(positionY(h.ctx, 250), 135);
    EXPECT_EQ(positionY(h.ctx, 500), 20);
    EXPECT_EQ(positionY(h.ctx, 600), -26);
    h.ctx.map.mapLow = 100;
    h.ctx.map.mapHigh = 200;
    EXPECT_EQ(positionY(h.ctx, 150), 135);

    EXPECT_EQ(turnX(h.ctx, 0), 40);
    EXPECT_EQ(turnX(h.ctx, 1), 58);
    EXPECT_EQ(turnX(h.ctx, 0.5f), 49);
    EXPECT_EQ(turnX(h.ctx, 12.5f), 270);
    EXPECT_EQ(turnX(h.ctx, 25), 500);
}

TEST(MapScale, ScalesWithoutExtentStayOnTheNumberLine) {
    GameHarness h;
    h.ctx.state.rules.turnCount = 0;
    h.ctx.map.mapLow = 0;
    h.ctx.map.mapHigh = 0;
    EXPECT_EQ(turnX(h.ctx, 0), 0);
    EXPECT_EQ(positionY(h.ctx, 0), 0);
    EXPECT_EQ(positionY(h.ctx, 5), -32768);
}

TEST(MapScale, PixelsToTextCells) {
    struct Case {
        Real pixel;
        int column, row;
    };
    // A multiple of 8 sits on a half and goes to the even column (16 gives 2,
    // 40 gives 6, 48 gives 6); every other pixel
    // is in the cell that holds it.
    const Case cases[] = {
        {0, 1, 1},     {8, 2, 1},     {16, 2, 2},    {20, 3, 2},    {40, 6, 3},    {41, 6, 3},
        {47, 6, 3},    {48, 6, 4},    {56, 8, 4},    {250, 32, 16}, {258, 33, 17}, {399, 50, 25},
        {508, 64, 32}, {639, 80, 40}, {700, 80, 44}, {-50, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textColumn(c.pixel), c.column) << "x " << c.pixel;
        EXPECT_EQ(textRow(c.pixel), std::min(c.row, 25)) << "y " << c.pixel;
    }
}

TEST(MapScale, LabelGoesToTheCellOfItsPoint) {
    GameHarness h;
    setColour(h.ctx, 19);
    labelAt(h.ctx, 508, 20, sj("←目標(^^)"));
    EXPECT_EQ(h.findInRow(2, "←目標(^^)"), 64);
    EXPECT_EQ(h.colourAt(2, 64), 19);
    EXPECT_EQ(cursorRow(h.ctx), 2); // no line end
    EXPECT_EQ(cursorColumn(h.ctx), 74);
}

// Needs the position points of the scoring.
TEST(MapScale, PointsPercentFollowsThePositionPoints) {
    GameHarness h;
    setUpRace(h.ctx, 2, 1, 1);
    const std::pair<Real, Real> cases[] = {{0, 0}, {50, 50}, {100, 100}, {101, 49.6f}, {120, 40}};
    for (auto [percent, points] : cases)
        EXPECT_FLOAT_EQ(pointsPercent(h.ctx, percent), points) << percent;
}

} // namespace
} // namespace zelkora::testing
