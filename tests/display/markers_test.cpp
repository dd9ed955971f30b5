#include "display/markers.h"

#include "display/console.h"
#include "display/course_map.h"
#include "display/golden.h"
#include "support/chart_race.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelkora::testing {
namespace {

constexpr int yellow = 6;

int chartX(double turn, int turns) {
    return static_cast<int>(std::floor(40 + 460 * turn / turns + 0.5));
}
int chartY(double position, int goal) {
    return static_cast<int>(std::floor(250 - 230 * position / goal + 0.5));
}

// The tracks alone, as the full redraw draws them after the chart.
void drawTracks(Context& ctx) {
    ctx.map.mapLayout = 0;
    ctx.map.mapLow = 0;
    ctx.map.mapHigh = ctx.state.rules.goal;
    for (int p = 1; p <= ctx.state.playerCount; ++p)
        for (int t = 1; t <= ctx.state.rules.turnCount; ++t)
            drawTrackStep(ctx, p, t);
}

struct Tracks : ::testing::Test {
    GameHarness h;
    GameState& g = h.ctx.state;
    void SetUp() override {
        setUpRace(h.ctx, 2, 1, 3);
        setTrack(g, 1, {0, 10, 30, 60, 100, 150});
        setTrack(g, 2, {0, 8, 20, 35, 55, 74});
        setTrack(g, 3, {0, 2, 6, 12, 20, 30});
        g.turn = 5;
    }
    int x(int t) const { return chartX(t, 25); }
    int y(int p, int t) const { return chartY(g.at(p, t).position, 500); }
};

// Who has moved in turn 5 gets its segment and stands at its end; the
// current player has the large marker and the speed label.
TEST_F(Tracks, MarkersBeforeAndAfterTheCurrentPlayersCard) {
    struct Expect {
        bool segment, large, atEnd;
    };
    struct Case {
        int current, phase;
        Expect players[3];
    };
    const Case cases[] = {
        {1, 0, {{false, true, false}, {false, false, false}, {false, false, false}}},
        {1, 1, {{true, true, true}, {false, false, false}, {false, false, false}}},
        {2, 0, {{true, false, true}, {false, true, false}, {false, false, false}}},
        {2, 1, {{true, false, true}, {true, true, true}, {false, false, false}}},
        {3, 2, {{true, false, true}, {true, false, true}, {true, true, true}}},
    };
    for (const Case& c : cases) {
        clearScreen(h.ctx);
        g.currentPlayer = static_cast<Int>(c.current);
        g.turnPhase = static_cast<Int>(c.phase);
        drawTracks(h.ctx);
        for (int p = 1; p <= 3; ++p) {
            const Expect& e = c.players[p - 1];
            SCOPED_TRACE(::testing::Message()
                         << "current " << c.current << " phase " << c.phase << " player " << p);
            int colour = g.players[p].colour;
            int mid = (x(4) + x(5)) / 2;
            int top = std::min(y(p, 4), y(p, 5)), bottom = std::max(y(p, 4), y(p, 5));
            EXPECT_EQ(countColour(h, colour, mid, top, mid, bottom) > 0, e.segment);
            int mx = e.atEnd ? x(5) : x(4), my = y(p, e.atEnd ? 5 : 4);
            int half = e.large ? 5 : 2;
            EXPECT_EQ(h.pixel(mx - half, my - half), colour);
            EXPECT_EQ(h.pixel(mx + half, my + half), colour);
            EXPECT_NE(h.pixel(mx - half - 1, my - half - 1), colour);
            EXPECT_EQ(
                countColour(h, colour, mx - half + 1, my - half + 1, mx + half - 1, my + half - 1),
                0);
            if (e.large) {
                int row = static_cast<int>(std::lround((my - 16) / 16.0 + 0.5));
                EXPECT_EQ(h.findInRow(row, "↑"), (mx + 16) / 8 + 1);
            }
        }
    }
}

// One pixel in sixteen along the current player's remaining turns.
TEST_F(Tracks, ForecastOnlyForTheCurrentPlayersLaterTurns) {
    g.rules.ruleLevel = 1; // no crossing marks over the dots
    g.currentPlayer = 2;
    g.turnPhase = 1;
    h.ctx.map = MapState{0, 0, 500};
    auto before = h.machine.plane.generation();
    for (int p : {1, 3})
        for (int t = 6; t <= 25; ++t)
            drawTrackStep(h.ctx, p, t);
    EXPECT_EQ(h.machine.plane.generation(), before);
    for (int t = 6; t <= 25; ++t)
        drawTrackStep(h.ctx, 2, t);
    std::vector<int> dots, expected;
    for (int px = 0; px < 640; ++px)
        if (countColour(h, g.players[2].colour, px, 0, px, 399) > 0) dots.push_back(px);
    for (int t = 6; t <= 25; ++t)
        expected.push_back(x(t - 1) + 15);
    EXPECT_EQ(dots, expected);
    EXPECT_EQ(countColour(h, g.players[2].colour, 0, 0, 639, 399), 20);
}

TEST_F(Tracks, NothingOutsideThePlayersAndTurns) {
    h.ctx.map = MapState{0, 0, 500};
    g.playerCount = 2;
    auto before = h.machine.plane.generation();
    auto text = h.machine.screen.generation();
    const int outside[][2] = {{0, 3}, {3, 3}, {4, 3}, {1, 0}, {1, 26}, {-1, -1}};
    for (const auto& o : outside) {
        drawTrackStep(h.ctx, o[0], o[1]);
        for (const char* item : {"PL", "PPLB", "PPRS", "VTR"})
            drawTrackItem(h.ctx, item, o[0], o[1]);
    }
    EXPECT_EQ(h.machine.plane.generation(), before);
    EXPECT_EQ(h.machine.screen.generation(), text);
}

TEST(SpeedLabel, ArrowAndSignedSpeedBesideTheMarker) {
    struct Case {
        Real speed;
        const char* text;
    };
    const Case cases[] = {
        {0, "→ 0"}, {12, "↑ 12"}, {-3, "↓-3"}, {7.5f, "↑ 7.5"}, {-0.5f, "↓-.5"},
    };
    for (const Case& c : cases) {
        GameHarness h;
        setUpRace(h.ctx, 1, 1, 1);
        h.ctx.state.at(1, 1).speed = c.speed;
        h.ctx.map = MapState{0, 0, 500};
        drawTrackItem(h.ctx, "VTL", 1, 1);
        // Beside the start (40, 250): the cell of (56, 234).
        EXPECT_EQ(h.row(15), "       " + std::string(c.text)) << c.speed;
        EXPECT_EQ(h.colourAt(15, 8), 2 + 16);
        EXPECT_EQ(h.machine.screen.colour(), 7);
    }
}

// The current player's move of turn 2 against the first target; any
// player's segment, made or forecast, draws the mark.
TEST(CrossingMarks, WhereTheTrackReachesATargetFromBelow) {
    struct Case {
        int ruleLevel, course;
        Real from, to;
        int drawnPlayer;
        const char* item;
        int x, y, dy; // x 0: no mark
    };
    const Case cases[] = {
        {2, 1, 10, 30, 1, "PL", 66, 242, -1},
        {2, 1, 10, 18, 1, "PL", 77, 242, -1},
        {2, 1, 17.5f, 19.5f, 1, "PL", 63, 242, -1},
        {2, 1, 10, 30, 2, "PL", 66, 242, -1},
        {2, 1, 10, 30, 1, "PLFORECAST", 66, 242, -1},
        {3, 3, 3, 7, 1, "PL", 213, 217, -3},
        {2, 1, 18, 30, 1, "PL", 0, 0, 0},
        {2, 1, 30, 10, 1, "PL", 0, 0, 0},
        {2, 1, 18, 18, 1, "PL", 0, 0, 0},
        {2, 1, 10, 17.9f, 1, "PL", 0, 0, 0},
        {1, 1, 10, 30, 1, "PL", 0, 0, 0},
        {1, 1, 10, 30, 1, "PLFORECAST", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.from << " to " << c.to << " level " << c.ruleLevel
                     << " player " << c.drawnPlayer << " " << c.item);
        GameHarness h;
        setUpRace(h.ctx, c.ruleLevel, c.course, 2);
        GameState& g = h.ctx.state;
        setTrack(g, 1, {0, c.from, c.to});
        g.turn = 3;
        h.ctx.map = MapState{0, 0, g.rules.goal};
        drawTrackItem(h.ctx, c.item, c.drawnPlayer, 2);
        if (c.x == 0) {
            EXPECT_EQ(countColour(h, yellow, 0, 0, 639, 399), 0);
            continue;
        }
        const int ends[][2] = {{0, 0}, {5, c.dy}, {-5, -c.dy}, {5, -c.dy}, {-5, c.dy}};
        for (const auto& e : ends)
            EXPECT_EQ(h.pixel(c.x + e[0], c.y + e[1]), yellow) << e[0] << "," << e[1];
        int reach = std::abs(c.dy);
        EXPECT_EQ(countColour(h, yellow, 0, 0, 639, 399),
                  countColour(h, yellow, c.x - 5, c.y - reach, c.x + 5, c.y + reach));
    }
}

TEST(FullRedraw, StartOfTheRaceAtTheOrigin) {
    GameHarness h;
    setUpRace(h.ctx, 3, 1, 3);
    drawCourseMap(h.ctx, 0);
    expectGolden("race_start_pixels.txt", pixelPicture(h.machine.plane, 30, 226, 80, 258));
}

} // namespace
} // namespace zelkora::testing
