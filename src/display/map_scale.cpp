#include "display/map_scale.h"

#include "display/console.h"
#include "state/rounding.h"
#include "state/scoring.h"

#include <algorithm>
#include <cmath>

namespace zelkora {
namespace {

// A pixel far off the plane stays far off it, as a 16-bit coordinate; a
// scale without extent (no course or no turns yet) gives no number at all and
// is drawn at 0 rather than anywhere.
int pixelOf(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -32768.0, 32767.0));
}

int scale(Real a, Real b, Real percent) {
    return pixelOf(floorHalfUp(a + (b - a) * percent / 100.0f));
}

int limitedRound(Real v, int high) {
    return std::clamp(pixelOf(roundHalfEven(v)), 1, high);
}

} // namespace

int mapX(const Context& ctx, Real percent) {
    bool panel = ctx.map.mapLayout == 1;
    return scale(panel ? 530.0f : 40.0f, panel ? 600.0f : 500.0f, percent);
}

int mapY(const Context& ctx, Real percent) {
    bool chart = ctx.map.mapLayout == 0 || ctx.map.mapLayout == 1;
    return scale(chart ? 250.0f : 370.0f, chart ? 20.0f : 280.0f, percent);
}

int positionY(const Context& ctx, Real position) {
    Real low = ctx.map.mapLow, high = ctx.map.mapHigh;
    return mapY(ctx, (position - low) / (high - low) * 100.0f);
}

int turnX(const Context& ctx, Real turn) {
    return mapX(ctx, turn / static_cast<Real>(ctx.state.rules.turnCount) * 100.0f);
}

Real pointsPercent(const Context& ctx, Real percent) {
    const GameRules& rules = ctx.state.rules;
    Real points = positionPointsFor(ctx, static_cast<Real>(rules.goal) * percent / 100.0f);
    return points / static_cast<Real>(rules.maxPositionPoints) * 100.0f;
}

int textColumn(Real x) {
    return limitedRound((x * 100.0f / 640.0f) * 80.0f / 100.0f + 0.5f, 80);
}

int textRow(Real y) {
    return limitedRound((y * 100.0f / 400.0f) * 25.0f / 100.0f + 0.5f, 25);
}

void labelAt(Context& ctx, int x, int y, std::string_view text) {
    locate(ctx, textRow(static_cast<Real>(y)), textColumn(static_cast<Real>(x)));
    printText(ctx, text);
}

} // namespace zelkora
