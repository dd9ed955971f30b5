#include "display/course_map.h"

#include "display/console.h"
#include "display/golden.h"
#include "support/chart_race.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelkora::testing {
namespace {

constexpr int magenta = 3;
constexpr int yellow = 6;
constexpr int white = 7;

// The x of every pixel of colour c in row y between two columns.
std::vector<int> columnsOf(const GameHarness& h, int c, int y, int from, int to) {
    std::vector<int> xs;
    for (int x = from; x <= to; ++x)
        if (h.pixel(x, y) == c) xs.push_back(x);
    return xs;
}

std::vector<int> rowsOf(const GameHarness& h, int c, int x, int from, int to) {
    std::vector<int> ys;
    for (int y = from; y <= to; ++y)
        if (h.pixel(x, y) == c) ys.push_back(y);
    return ys;
}

struct Chart : ::testing::Test {
    GameHarness h;
    void drawChart(int ruleLevel, int course, int turn = 1) {
        setUpRace(h.ctx, ruleLevel, course, 1);
        h.ctx.state.turn = static_cast<Int>(turn);
        h.ctx.map.mapHigh = h.ctx.state.rules.goal;
        drawMapLayer(h.ctx, 0);
    }
};

TEST_F(Chart, FrameAndGoalBar) {
    drawChart(1, 1);
    struct Pixel {
        int x, y, colour;
    };
    const Pixel pixels[] = {
        {40, 20, white},    {500, 250, white},  {270, 250, white},  {270, 20, white},
        {40, 100, white},   {500, 240, white},  {39, 100, 0},       {270, 251, 0},
        {270, 19, 0},       {270, 21, 0},       {500, 20, magenta}, {503, 20, magenta},
        {503, 69, magenta}, {501, 45, magenta}, {504, 45, 0},       {501, 70, 0},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(h.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(Chart, AxisLabelsStandInTheirCells) {
    drawChart(1, 1);
    struct Label {
        int row, column;
        const char* text;
    };
    const Label labels[] = {
        {17, 3, " 0"},  {17, 58, "ﾀｰﾝ"}, {17, 62, " 25"},
        {2, 1, " 500"}, {3, 1, "位置"},  {2, 64, "←目標(^^)"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(h.findInRow(l.row, l.text), l.column) << l.text;
    EXPECT_EQ(h.colourAt(2, 64), blinkColour(h.ctx, magenta));
    EXPECT_EQ(h.colourAt(17, 58), white);
}

TEST_F(Chart, TurnTicksAreLongerEveryFifthTurn) {
    for (int course : {1, 2}) {
        drawChart(1, course);
        int turns = course == 1 ? 25 : 50;
        std::vector<int> all, fifth;
        for (int i = 1; i < turns; ++i) {
            int x = static_cast<int>(std::floor(40 + 460.0 * i / turns + 0.5));
            all.push_back(x);
            if (i % 5 == 0) fifth.push_back(x);
        }
        for (int edge : {250, 20}) {
            EXPECT_EQ(columnsOf(h, magenta, edge + 2, 41, 499), all) << turns << " at " << edge;
            EXPECT_EQ(columnsOf(h, magenta, edge - 5, 41, 499), fifth) << turns << " at " << edge;
            EXPECT_TRUE(columnsOf(h, magenta, edge + 6, 41, 499).empty());
        }
    }
}

TEST_F(Chart, PositionTicksAreLongerAtHalfTheCourse) {
    drawChart(1, 2);
    std::vector<int> all;
    for (int i = 9; i >= 1; --i)
        all.push_back(250 - 23 * i);
    EXPECT_EQ(rowsOf(h, magenta, 38, 21, 249), all);
    EXPECT_EQ(rowsOf(h, magenta, 498, 21, 249), all);
    EXPECT_EQ(rowsOf(h, magenta, 35, 21, 249), std::vector<int>{135});
    EXPECT_EQ(rowsOf(h, magenta, 505, 21, 249), std::vector<int>{135});
    EXPECT_TRUE(rowsOf(h, magenta, 34, 21, 249).empty());
}

// Letters stand one column outside the frame, left while the race is in its
// first half; a letter that would share the row of the one below goes up.
TEST_F(Chart, TargetLettersFollowTheRaceAndNeverShareARow) {
    struct Case {
        int course, turn, column;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, 1, 5, {16, 14, 11, 7, 4, 3}},          {1, 12, 5, {16, 14, 11, 7, 4, 3}},
        {1, 13, 64, {16, 14, 11, 7, 4, 3}},        {2, 25, 5, {14, 13, 12, 10, 8, 6, 5, 3}},
        {2, 26, 64, {14, 13, 12, 10, 8, 6, 5, 3}},
    };
    for (const Case& c : cases) {
        drawChart(2, c.course, c.turn);
        const std::string& name = h.ctx.state.rules.courseName;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const Cell& cell = h.machine.screen.cell(c.rows[i], c.column);
            EXPECT_EQ(cell.byte, static_cast<std::uint8_t>(name[i]))
                << name << " turn " << c.turn << " letter " << i + 1;
            EXPECT_EQ(cell.colour, yellow);
        }
        int edge = c.column == 5 ? 40 : 500;
        int y = static_cast<int>(
            std::floor(250 - 230.0 * h.ctx.state.rules.targets[1] / h.ctx.state.rules.goal + 0.5));
        EXPECT_EQ(columnsOf(h, yellow, y, 30, 510),
                  (std::vector<int>{edge - 5, edge - 4, edge - 3, edge - 2, edge - 1, edge,
                                    edge + 1, edge + 2, edge + 3, edge + 4, edge + 5}));
    }
}

TEST_F(Chart, TrainingGameShowsNoTargets) {
    drawChart(1, 1);
    EXPECT_EQ(countColour(h, yellow, 0, 0, 639, 399), 0);
    for (int r = 1; r <= 17; ++r)
        EXPECT_EQ(h.machine.screen.cell(r, 5).byte, ' ') << r;
}

struct Panel : ::testing::Test {
    GameHarness h;
    void SetUp() override { setUpMidRace(h.ctx); }
    int barY(int p, int turn) const {
        Real pos = h.ctx.state.at(p, turn).position;
        return static_cast<int>(std::floor(250 - 230.0 * pos / 500 + 0.5));
    }
};

// A player who has not moved yet in this turn shows the position and score
// of the last turn.
TEST_F(Panel, BarsShowPositionAndScore) {
    GameState& g = h.ctx.state;
    g.at(1, 12).score = 500;
    g.at(2, 12).score = 250;
    g.at(3, 11).score = -20;
    struct Case {
        int player, shownTurn, barEnd;
    };
    // The bars from 530: 500 points reach 600, 250 reach 565, a negative
    // score points left of the curve's origin.
    const Case cases[] = {{1, 12, 600}, {2, 12, 565}, {3, 11, 527}};
    drawCourseMap(h.ctx, 1);
    for (const Case& c : cases) {
        Colour colour = g.players[c.player].colour;
        int y = barY(c.player, c.shownTurn);
        for (int dy = -1; dy <= 1; ++dy) {
            EXPECT_EQ(h.pixel(c.barEnd, y + dy), colour) << c.player;
            EXPECT_EQ(h.pixel(c.barEnd > 530 ? 531 : 529, y + dy), colour) << c.player;
        }
        EXPECT_NE(h.pixel(c.barEnd + (c.barEnd > 530 ? 1 : -1), y), colour) << c.player;
        EXPECT_NE(h.pixel(c.barEnd, y - 2), colour) << c.player;
        // Dashed from the chart to the panel, eight on and eight off.
        EXPECT_EQ(
            columnsOf(h, colour, y, 50, 81),
            (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57, 66, 67, 68, 69, 70, 71, 72, 73}))
            << c.player;
    }
}

TEST_F(Panel, PlayerPastTheGoalHasItsBarAboveTheChart) {
    GameState& g = h.ctx.state;
    g.at(1, 12).position = 540;
    g.at(1, 12).score = 230;
    drawCourseMap(h.ctx, 1);
    // Position 540 is 108 percent up the chart: y 2.
    for (int y : {1, 2, 3})
        EXPECT_EQ(h.pixel(540, y), g.players[1].colour) << y;
    EXPECT_NE(h.pixel(540, 4), g.players[1].colour);
}

TEST_F(Panel, StandingsWithConditionInTheAdvancedGame) {
    drawCourseMap(h.ctx, 1);
    const GameState& g = h.ctx.state;
    struct Line {
        int row;
        const char* text;
        int colour;
    };
    // Player 2 is the current player and blinks.
    const Line lines[] = {
        {4, "１位", 2},           {5, "あなた", 2},       {6, " 232点", 2},
        {7, "２位", 5 + 16},      {8, "ぺるね", 5 + 16},  {9, " 210点", 5 + 16},
        {10, "３位", 3},          {11, "ｺﾞﾝﾀ", 3},        {12, " 175点", 3},
        {13, "耐久度/ｴﾈﾙｷﾞｰ", 4}, {14, " 90  80  70", 2}, {15, "160 140 120", 2},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(h.findInRow(l.row, l.text), 68) << l.text;
        EXPECT_EQ(h.colourAt(l.row, 68), l.colour) << l.text;
    }
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(h.colourAt(14, 68 + 4 * (p - 1)), g.players[p].colour);
        EXPECT_EQ(h.colourAt(15, 68 + 4 * (p - 1)), g.players[p].colour);
    }
}

TEST_F(Panel, ConditionOnlyInTheAdvancedGame) {
    for (int ruleLevel : {2, 1}) {
        h.ctx.state.rules.ruleLevel = static_cast<Int>(ruleLevel);
        clearScreen(h.ctx);
        drawCourseMap(h.ctx, 1);
        EXPECT_EQ(h.findInRow(13, "耐久度"), 0) << ruleLevel;
        EXPECT_EQ(h.findInRow(12, " 175点"), 68) << ruleLevel;
    }
    EXPECT_EQ(countColour(h, yellow, 530, 0, 639, 399), 0); // training: no target curves
}

// Needs the position points of the scoring.
TEST_F(Panel, PointsCurveAndOneShiftedCurvePerTarget) {
    drawCourseMap(h.ctx, 1);
    const int curve[][2] = {{530, 250}, {600, 20}, {565, 20}, {583, 20}, {600, 250}, {530, 0}};
    for (const auto& p : curve)
        EXPECT_EQ(h.pixel(p[0], p[1]), white) << p[0] << "," << p[1];
    EXPECT_EQ(countColour(h, white, 559, 0, 564, 0), 1); // (565,20) to (558,-26) leaves the top
    EXPECT_EQ(h.findInRow(17, "0"), 66);
    EXPECT_EQ(h.findInRow(17, "→得点"), 68);
    EXPECT_EQ(h.findInRow(17, "500"), 74);
    // The letters of the shifted curves, 14 pixels apart, in the current
    // player's colour; reversed for the target it has taken.
    const int columns[] = {68, 70, 72, 74, 76, 77};
    const std::string& name = h.ctx.state.rules.courseName;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h.machine.screen.cell(16, columns[i]).byte, static_cast<std::uint8_t>(name[i]));
        EXPECT_EQ(h.colourAt(16, columns[i]), i == 0 ? 5 + 8 : 5) << i;
    }
    // Dashed 00FF: the first eight pixels of each shifted curve are skipped.
    for (int i = 1; i <= 6; ++i) {
        int x0 = 530 + 14 * i;
        EXPECT_NE(h.pixel(x0, 250), yellow) << i;
        EXPECT_EQ(countColour(h, yellow, x0, 243, x0 + 3, 249), 0) << i;
        EXPECT_EQ(countColour(h, yellow, x0, 235, x0 + 6, 242), 8) << i;
    }
}

TEST(CourseMap, CodesWithoutADrawingLeaveTheScreen) {
    GameHarness h;
    setUpMidRace(h.ctx);
    drawCourseMap(h.ctx, 0);
    auto plane = h.machine.plane.generation();
    auto screen = h.machine.screen.generation();
    for (int code : {10, 19, 30}) {
        drawCourseMap(h.ctx, code);
        drawMapLayer(h.ctx, code == 10 ? 2 : code);
    }
    EXPECT_EQ(h.machine.plane.generation(), plane);
    EXPECT_EQ(h.machine.screen.generation(), screen);
}

// The panel alone is drawn over the chart: the old bar stays under the new.
TEST(CourseMap, PartialRedrawKeepsTheChart) {
    GameHarness h;
    setUpMidRace(h.ctx);
    drawCourseMap(h.ctx, 0);
    int y = 250 - static_cast<int>(std::lround(0.46 * 187));
    EXPECT_EQ(h.pixel(540, y), 2);
    h.ctx.state.at(1, 12).position = 250;
    h.ctx.map.mapHigh = 100;
    drawCourseMap(h.ctx, 1);
    EXPECT_EQ(h.ctx.map.mapHigh, 500);
    EXPECT_EQ(h.pixel(540, y), 2);
    EXPECT_EQ(h.pixel(540, 135), 2);
    EXPECT_EQ(h.findInRow(17, "ﾀｰﾝ"), 58);
    EXPECT_EQ(h.pixel(40, 20), white);
}

TEST(CourseMap, FirstChartOfARace) {
    GameHarness h;
    setUpRace(h.ctx, 3, 1, 3);
    locate(h.ctx, 20, 1);
    printText(h.ctx, "old");
    drawPoint(h.ctx, 300, 300, white);
    drawCourseMap(h.ctx, 0);
    EXPECT_EQ(h.row(20), "");
    EXPECT_EQ(h.pixel(300, 300), 0);
    std::string text;
    for (int r = 1; r <= 17; ++r)
        text += h.row(r) + "\n";
    expectGolden("first_chart_text.txt", text);
}

} // namespace
} // namespace zelkora::testing
