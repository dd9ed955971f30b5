#include "display/markers.h"

#include "display/console.h"
#include "display/map_scale.h"
#include "display/text_format.h"
#include "platform/text/text_encoding.h"

namespace zelkora {
namespace {

constexpr Colour black = 0;
constexpr Colour yellow = 6;
constexpr std::uint16_t sparse = 0x0001;

bool drawable(const Context& ctx, int p, int t) {
    return p >= 1 && p <= ctx.state.playerCount && t >= 1 && t <= ctx.state.rules.turnCount;
}

// One end of a player's segment of a turn on the chart.
struct ChartPoint {
    int x, y;
};

ChartPoint pointAt(const Context& ctx, int p, int t) {
    return {turnX(ctx, static_cast<Real>(t)), positionY(ctx, ctx.state.at(p, t).position)};
}

// A hollow square: the black inside hides the track under the marker.
void drawMarker(Context& ctx, ChartPoint at, int half, Colour c) {
    drawBox(ctx, at.x - half, at.y - half, at.x + half, at.y + half, c);
    drawFilledBox(ctx, at.x - half + 1, at.y - half + 1, at.x + half - 1, at.y + half - 1, black);
}

void drawSpeedLabel(Context& ctx, ChartPoint at, Colour c) {
    const GameState& g = ctx.state;
    Real v = g.at(g.currentPlayer, g.turn).speed;
    std::string arrow = v == 0 ? tr(ctx, "→"_sj) : v > 0 ? tr(ctx, "↑"_sj) : tr(ctx, "↓"_sj);
    setColour(ctx, blinkColour(ctx, c));
    labelAt(ctx, at.x + 16, at.y - 16, arrow + realNumberText(v));
    setDefaultColour(ctx);
}

// A yellow cross where the current player's track between turns t - 1 and t
// reaches a target from below. Its arms have the slope of the speed limit, so
// a track steeper than an arm went through too fast to take the target.
void drawCrossingMarks(Context& ctx, int t) {
    const GameState& g = ctx.state;
    if (g.rules.ruleLevel < ruleLevel::beginner) return;
    Real p0 = g.at(g.currentPlayer, t - 1).position;
    Real p1 = g.at(g.currentPlayer, t).position;
    for (int i = 1; i <= g.targetCount(); ++i) {
        Real target = g.rules.targets[i];
        if (!(p0 < target && p1 >= target)) continue;
        Real k = p1 == p0 ? 0.0f : 1.0f / (p1 - p0);
        Real crossing = static_cast<Real>(t - 1) + (target - p0) * k;
        int x = turnX(ctx, crossing), y = positionY(ctx, target);
        drawPoint(ctx, x, y, yellow);
        int width = turnX(ctx, static_cast<Real>(g.rules.turnCount)) - turnX(ctx, 0);
        Real q =
            width == 0 ? 0.0f : static_cast<Real>(g.rules.turnCount) / static_cast<Real>(width);
        Real distance = static_cast<Real>(g.rules.passSpeedLimit) * (5.0f * q);
        int dy = positionY(ctx, distance) - positionY(ctx, 0);
        drawLine(ctx, x, y, x + 5, y + dy, yellow);
        drawLine(ctx, x, y, x - 5, y - dy, yellow);
        drawLine(ctx, x, y, x + 5, y - dy, yellow);
        drawLine(ctx, x, y, x - 5, y + dy, yellow);
    }
}

bool hasMoved(const GameState& g, int p, int t) {
    if (t < g.turn) return true;
    return t == g.turn && (p < g.currentPlayer || (p == g.currentPlayer && g.turnPhase >= 1));
}

} // namespace

void drawTrackStep(Context& ctx, int p, int t) {
    const GameState& g = ctx.state;
    if (!drawable(ctx, p, t)) return;
    if (t > g.turn) {
        if (p == g.currentPlayer) drawTrackItem(ctx, "PLFORECAST", p, t);
        return;
    }
    if (hasMoved(g, p, t)) drawTrackItem(ctx, "PL", p, t);
    if (t != g.turn) return;
    if (p == g.currentPlayer) {
        bool beforeCard = g.turnPhase == 0;
        drawTrackItem(ctx, beforeCard ? "PPLB" : "PPRB", p, t);
        drawTrackItem(ctx, beforeCard ? "VTL" : "VTR", p, t);
    } else {
        drawTrackItem(ctx, p > g.currentPlayer ? "PPLS" : "PPRS", p, t);
    }
}

void drawTrackItem(Context& ctx, std::string_view item, int p, int t) {
    if (!drawable(ctx, p, t)) return;
    Colour c = ctx.state.players[p].colour;
    ChartPoint start = pointAt(ctx, p, t - 1), end = pointAt(ctx, p, t);
    if (item == "PL" || item == "PLFORECAST") {
        drawLine(ctx, start.x, start.y, end.x, end.y, c, item == "PL" ? 0xFFFF : sparse);
        drawCrossingMarks(ctx, t);
    } else if (item == "PPLB") {
        drawMarker(ctx, start, 5, c);
    } else if (item == "PPRB") {
        drawMarker(ctx, end, 5, c);
    } else if (item == "PPLS") {
        drawMarker(ctx, start, 2, c);
    } else if (item == "PPRS") {
        drawMarker(ctx, end, 2, c);
    } else if (item == "VTL") {
        drawSpeedLabel(ctx, start, c);
    } else if (item == "VTR") {
        drawSpeedLabel(ctx, end, c);
    }
}

} // namespace zelkora
