#include "display/target_diagram.h"

#include "engine/targets.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace zelkora::testing {
namespace {

struct Point {
    int x, y;
};

struct DiagramCase {
    Real passSpeed;
    Point end1, end2; // the two ends of the speed line
};

// Player 1 crosses target A standing still at the crossing speed.
RaceFixture& crossAt(RaceFixture& race, Real speed) {
    race.g.at(1, 0).position = 60;
    race.g.at(1, 0).speed = speed;
    race.g.at(1, 1).position = 69;
    race.g.at(1, 1).speed = speed;
    race.h.keys.press();
    checkTargets(race.ctx);
    return race;
}

constexpr int playerOne = 2; // its colour
constexpr int gateColour = 6;

// The gate runs from x 40 to 500 and from y 370 up to 280, its centre at (270, 325).
TEST(TargetDiagram, TakenTargetGetsACircleAndALineThatMeetsTheRightPost) {
    const DiagramCase cases[] = {
        {10, {500, 280}, {40, 370}},
        {0, {500, 325}, {40, 325}},
        {-10, {500, 370}, {40, 280}},
        {5, {500, 303}, {40, 347}}, // -22.5 rounds to even
    };
    for (const DiagramCase& c : cases) {
        RaceFixture race(beginner);
        crossAt(race, c.passSpeed);
        const std::string label = "speed " + std::to_string(c.passSpeed);
        EXPECT_EQ(race.h.pixel(c.end1.x, c.end1.y), playerOne) << label;
        EXPECT_EQ(race.h.pixel(c.end2.x, c.end2.y), playerOne) << label;
        // The circle around (454, 325), radius 23.
        EXPECT_EQ(race.h.pixel(454, 302), playerOne) << label;
        EXPECT_EQ(race.h.pixel(454, 348), playerOne) << label;
        EXPECT_EQ(race.h.pixel(307, 280), 0) << label << ": no cross";
        // Posts and the cross between them.
        EXPECT_EQ(race.h.pixel(40, 300), gateColour) << label;
        EXPECT_EQ(race.h.pixel(500, 350), gateColour) << label;
        EXPECT_EQ(race.h.pixel(155, 347), gateColour) << label;
    }
}

TEST(TargetDiagram, MissedTargetGetsACrossAndALinePassingOverThePost) {
    const DiagramCase cases[] = {
        {20, {385, 280}, {155, 370}},
        {-20, {155, 280}, {385, 370}},
        {11, {479, 280}, {61, 370}}, // 230 * -45 / -49.5 = 209.09
    };
    for (const DiagramCase& c : cases) {
        RaceFixture race(beginner);
        crossAt(race, c.passSpeed);
        const std::string label = "speed " + std::to_string(c.passSpeed);
        EXPECT_EQ(race.h.pixel(c.end1.x, c.end1.y), playerOne) << label;
        EXPECT_EQ(race.h.pixel(c.end2.x, c.end2.y), playerOne) << label;
        // The cross around (316, 289), arms of 9 pixels.
        for (Point p : std::array<Point, 4>{{{307, 280}, {325, 298}, {325, 280}, {307, 298}}})
            EXPECT_EQ(race.h.pixel(p.x, p.y), playerOne) << label << " at " << p.x << "," << p.y;
        EXPECT_EQ(race.h.pixel(454, 302), 0) << label << ": no circle";
        EXPECT_EQ(race.h.pixel(40, 300), gateColour) << label;
    }
}

TEST(TargetDiagram, SpeedLineIsWorkedOutInTheDiagramLayout) {
    RaceFixture race(beginner);
    race.ctx.map.mapLayout = 12;
    race.g.passSpeed = 10;
    const SpeedLine taken = targetSpeedLine(race.ctx, true);
    EXPECT_EQ(taken.centreX, 270);
    EXPECT_EQ(taken.centreY, 325);
    EXPECT_EQ(taken.dx, 230);
    EXPECT_EQ(taken.dy, -45);
    race.ctx.map.mapLayout = 0; // the chart layout would give another centre
    EXPECT_NE(targetSpeedLine(race.ctx, true).centreY, 325);
}

} // namespace
} // namespace zelkora::testing
