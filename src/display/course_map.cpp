#include "display/course_map.h"

#include "display/console.h"
#include "display/map_scale.h"
#include "display/markers.h"
#include "display/text_format.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"
#include "state/rounding.h"
#include "state/scoring.h"

#include <array>

namespace zelkora {
namespace {

constexpr Colour white = 7;
constexpr Colour magenta = 3;
constexpr Colour green = 4;
constexpr Colour yellow = 6;
constexpr std::uint16_t dashed = 0xFF00;
constexpr std::uint16_t dashedLate = 0x00FF;

// The letter that names target i on the chart and the panel.
std::string_view targetLetter(const Context& ctx, int i) {
    return std::string_view(ctx.state.rules.courseName).substr(static_cast<std::size_t>(i - 1), 1);
}

void drawFrame(Context& ctx) {
    int left = mapX(ctx, 0), right = mapX(ctx, 100);
    int bottom = mapY(ctx, 0), top = mapY(ctx, 100);
    drawLine(ctx, left, bottom, right, bottom, white);
    drawLine(ctx, right, top, right, bottom, white);
    drawLine(ctx, left, bottom, left, top, white);
    drawLine(ctx, right, top, left, top, white);
    // The last fifth of the course is marked at the right edge as the goal.
    drawFilledBox(ctx, right, top, right + 3, mapY(ctx, 80) + 3, magenta);
    setColour(ctx, blinkColour(ctx, magenta));
    labelAt(ctx, right + 8, top, tr(ctx, "←目標(^^)"_sj));
    setDefaultColour(ctx);
}

void drawAxisLabels(Context& ctx) {
    int left = mapX(ctx, 0), right = mapX(ctx, 100), bottom = mapY(ctx, 0);
    labelAt(ctx, left - 20, bottom + 8, signedNumber(ctx.map.mapLow));
    labelAt(ctx, right - 40, bottom + 8, tr(ctx, "ﾀｰﾝ"_sj));
    labelAt(ctx, right - 8, bottom + 8, signedNumber(ctx.state.rules.turnCount));
}

void drawTurnTicks(Context& ctx) {
    int bottom = mapY(ctx, 0), top = mapY(ctx, 100);
    for (int i = 1; i <= ctx.state.rules.turnCount - 1; ++i) {
        int h = i % 5 == 0 ? 5 : 2;
        int x = turnX(ctx, static_cast<Real>(i));
        drawLine(ctx, x, bottom - h, x, bottom + h, magenta);
        drawLine(ctx, x, top - h, x, top + h, magenta);
    }
}

void drawPositionAxis(Context& ctx) {
    labelAt(ctx, mapX(ctx, 0) - 40, mapY(ctx, 100), signedNumber(ctx.map.mapHigh));
    printLine(ctx);
    printLine(ctx, tr(ctx, "位置"_sj));
    int left = mapX(ctx, 0), right = mapX(ctx, 100);
    for (int i = 1; i <= 9; ++i) {
        int h = i == 5 ? 5 : 2;
        int y = positionY(ctx, static_cast<Real>(ctx.state.rules.goal * i) / 10.0f);
        drawLine(ctx, left - h, y, left + h, y, magenta);
        drawLine(ctx, right - h, y, right + h, y, magenta);
    }
}

// The marks stand on the edge the players are heading away from: the left one
// in the first half of the race, the right one after it.
void drawTargetMarks(Context& ctx) {
    const GameState& g = ctx.state;
    Real edge = static_cast<Real>(g.turn) <= static_cast<Real>(g.rules.turnCount) / 2.0f ? 0 : 100;
    int x = mapX(ctx, edge);
    int outside = edge < 50 ? -1 : 1;
    std::array<int, maxTargets + 1> rows{}, columns{};
    int count = g.targetCount();
    for (int i = 1; i <= count; ++i) {
        int y = positionY(ctx, static_cast<Real>(g.rules.targets[i]));
        drawLine(ctx, x - 5, y, x + 5, y, yellow);
        columns[i] = textColumn(static_cast<Real>(x)) + outside;
        rows[i] = textRow(static_cast<Real>(y));
    }
    // Targets lie in ascending order, so a letter that would share a row with
    // the one below it goes one row higher.
    setColour(ctx, yellow);
    for (int i = 1; i <= count; ++i) {
        if (i >= 2 && rows[i] >= rows[i - 1]) rows[i] = rows[i - 1] - 1;
        locate(ctx, rows[i], columns[i]);
        printText(ctx, targetLetter(ctx, i));
    }
    setDefaultColour(ctx);
}

void drawChart(Context& ctx) {
    drawFrame(ctx);
    drawAxisLabels(ctx);
    drawTurnTicks(ctx);
    drawPositionAxis(ctx);
    if (ctx.state.rules.ruleLevel >= ruleLevel::beginner) drawTargetMarks(ctx);
}

// The corners of the points curve on the panel: no points at the start, all
// at the goal, about half just past it and less further beyond.
struct PanelAxes {
    int x0, x100, x101, x120;
    int y0, y100, y120;
};

PanelAxes panelAxes(const Context& ctx) {
    return {mapX(ctx, pointsPercent(ctx, 0)),
            mapX(ctx, pointsPercent(ctx, 100)),
            mapX(ctx, pointsPercent(ctx, 101)),
            mapX(ctx, pointsPercent(ctx, 120)),
            mapY(ctx, 0),
            mapY(ctx, 100),
            mapY(ctx, 120)};
}

void drawPointsCurve(Context& ctx, const PanelAxes& a) {
    drawLine(ctx, a.x0, a.y0, a.x100, a.y0, white);
    drawLine(ctx, a.x0, a.y0, a.x0, a.y120, white);
    labelAt(ctx, a.x0 - 10, a.y0 + 8, "0");
    labelAt(ctx, a.x0 + 10, a.y0 + 8, tr(ctx, "→得点"_sj));
    labelAt(ctx, a.x100 - 10, a.y0 + 8, formatNumber(ctx.state.rules.maxPositionPoints, 0));
    drawLine(ctx, a.x0, a.y0, a.x100, a.y100, white);
    drawLine(ctx, a.x100, a.y100, a.x101, a.y100, white);
    drawLine(ctx, a.x101, a.y100, a.x120, a.y120, white);
}

// Every target taken adds its points to the score, which moves the curve to
// the right: one dashed copy per target, labelled in the current player's
// colour, reversed once that player has the target.
void drawTargetCurves(Context& ctx, const PanelAxes& a) {
    const GameState& g = ctx.state;
    int step = static_cast<int>(roundHalfEven(static_cast<Real>(a.x100 - a.x0) *
                                              static_cast<Real>(g.rules.pointsPerTarget) /
                                              static_cast<Real>(g.rules.maxPositionPoints)));
    const PlayerRecord& current = g.players[g.currentPlayer];
    for (int i = 1; i <= g.targetCount(); ++i) {
        drawLine(ctx, a.x0 + i * step, a.y0, a.x100 + i * step, a.y100, yellow, dashedLate);
        bool taken = current.targetTaken[i] == 1;
        setColour(ctx, taken ? reverseColour(ctx, current.colour) : current.colour);
        labelAt(ctx, a.x0 + i * step, a.y0, targetLetter(ctx, i));
        setDefaultColour(ctx);
    }
}

// The entry a player's bar shows: a player who has not moved yet in this turn
// still stands where the last turn left it.
int shownTurn(const GameState& g, int p) {
    bool notMoved = p > g.currentPlayer || (p == g.currentPlayer && g.turnPhase == 0);
    return notMoved ? g.turn - 1 : g.turn;
}

void drawPlayerBar(Context& ctx, const PanelAxes& a, int p) {
    const GameState& g = ctx.state;
    const TurnRecord& h = g.at(p, shownTurn(g, p));
    Colour c = g.players[p].colour;
    int y = mapY(ctx, h.position / static_cast<Real>(g.rules.goal) * 100.0f);
    drawLine(ctx, 50, y, a.x0, y, c, dashed);
    int x = mapX(ctx, static_cast<Real>(h.score) / static_cast<Real>(g.rules.maxPositionPoints) *
                          100.0f);
    for (int dy = -1; dy <= 1; ++dy)
        drawLine(ctx, a.x0, y + dy, x, y + dy, c);
    drawLine(ctx, x, y, x, a.y0, c, dashed);
}

void printAt(Context& ctx, int row, int column, std::string_view text) {
    locate(ctx, row, column);
    printLine(ctx, text);
}

// Returns the row below the standings.
int drawStandings(Context& ctx, const PanelAxes& a, int column) {
    computeRanking(ctx);
    const GameState& g = ctx.state;
    int row = textRow(static_cast<Real>(a.y100)) + 2;
    for (int k = 1; k <= g.playerCount; ++k) {
        int p = g.ranking[k];
        const PlayerRecord& player = g.players[p];
        setColour(ctx, p == g.currentPlayer ? blinkColour(ctx, player.colour) : player.colour);
        printAt(ctx, row, column, numberAmongWords(ctx, k) + tr(ctx, "位"_sj));
        printAt(ctx, row + 1, column, player.shortName);
        printAt(ctx, row + 2, column, formatNumber(g.at(p, g.turn).score, 4) + tr(ctx, "点"_sj));
        row += 3;
    }
    return row;
}

void printFigureRow(Context& ctx, int row, int column, Int TurnRecord::*figure) {
    const GameState& g = ctx.state;
    locate(ctx, row, column);
    for (int p = 1; p <= g.playerCount; ++p) {
        setColour(ctx, g.players[p].colour);
        printText(ctx, formatNumber(g.at(p, g.turn).*figure, 3) + " ");
    }
}

void drawCondition(Context& ctx, int row, int column) {
    setColour(ctx, green);
    printAt(ctx, row, column, tr(ctx, "耐久度/ｴﾈﾙｷﾞｰ"_sj));
    printFigureRow(ctx, row + 1, column, &TurnRecord::durability);
    printFigureRow(ctx, row + 2, column, &TurnRecord::energy);
}

void drawPanel(Context& ctx) {
    PanelAxes a = panelAxes(ctx);
    drawPointsCurve(ctx, a);
    if (ctx.state.rules.ruleLevel >= ruleLevel::beginner) drawTargetCurves(ctx, a);
    for (int p = 1; p <= ctx.state.playerCount; ++p)
        drawPlayerBar(ctx, a, p);
    int column = textColumn(static_cast<Real>(a.x0)) + 1;
    int row = drawStandings(ctx, a, column);
    if (ctx.state.rules.ruleLevel >= ruleLevel::advanced) drawCondition(ctx, row, column);
}

} // namespace

void drawCourseMap(Context& ctx, int code) {
    if (code >= 10) {
        drawMapLayer(ctx, code);
        return;
    }
    ctx.map.mapLow = 0;
    ctx.map.mapHigh = ctx.state.rules.goal;
    if (code == 0) {
        clearScreen(ctx);
        drawMapLayer(ctx, 0);
        for (int p = 1; p <= ctx.state.playerCount; ++p)
            for (int t = 1; t <= ctx.state.rules.turnCount; ++t)
                drawTrackStep(ctx, p, t);
    }
    drawMapLayer(ctx, 1);
}

void drawMapLayer(Context& ctx, int layout) {
    ctx.map.mapLayout = static_cast<std::int16_t>(layout);
    if (layout == 0)
        drawChart(ctx);
    else if (layout == 1)
        drawPanel(ctx);
}

} // namespace zelkora
