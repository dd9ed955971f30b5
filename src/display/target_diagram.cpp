#include "display/target_diagram.h"

#include "display/console.h"
#include "display/map_scale.h"
#include "state/rounding.h"

namespace zelkora {
namespace {

Colour playerColour(const Context& ctx) {
    return ctx.state.players[ctx.state.currentPlayer].colour;
}

} // namespace

void drawTargetGate(Context& ctx) {
    const int xl = mapX(ctx, 0), xr = mapX(ctx, 100);
    const int yb = mapY(ctx, 0), yt = mapY(ctx, 100);
    drawLine(ctx, xl, yb, xr, yt, 6);
    drawLine(ctx, xl, yb, xl, yt, 6);
    drawLine(ctx, xr, yb, xl, yt, 6);
    drawLine(ctx, xr, yb, xr, yt, 6);
}

void drawTakenMark(Context& ctx) {
    const int cx = mapX(ctx, 90);
    drawCircle(ctx, cx, mapY(ctx, 50), mapX(ctx, 95) - cx, playerColour(ctx));
}

void drawMissedMark(Context& ctx) {
    const int cx = mapX(ctx, 60), cy = mapY(ctx, 90);
    const int d = mapY(ctx, 100) - cy;
    const Colour c = playerColour(ctx);
    drawLine(ctx, cx, cy, cx + d, cy + d, c);
    drawLine(ctx, cx, cy, cx - d, cy - d, c);
    drawLine(ctx, cx, cy, cx - d, cy + d, c);
    drawLine(ctx, cx, cy, cx + d, cy - d, c);
}

SpeedLine targetSpeedLine(const Context& ctx, bool taken) {
    const GameState& g = ctx.state;
    SpeedLine line;
    line.centreX = mapX(ctx, 50);
    line.centreY = mapY(ctx, 50);
    const int halfWidth = mapX(ctx, 100) - line.centreX;
    const int halfHeight = mapY(ctx, 100) - line.centreY;
    // The limit speed climbs exactly from the centre to the top of a post.
    const Real s =
        static_cast<Real>(halfHeight) / static_cast<Real>(g.rules.passSpeedLimit) * g.passSpeed;
    if (taken) {
        line.dx = halfWidth;
        line.dy = static_cast<int>(roundHalfEven(s));
    } else {
        line.dx = static_cast<int>(roundHalfEven(static_cast<Real>(halfWidth * halfHeight) / s));
        line.dy = halfHeight;
    }
    return line;
}

void drawSpeedLine(Context& ctx, const SpeedLine& line) {
    const Colour c = playerColour(ctx);
    drawLine(ctx, line.centreX, line.centreY, line.centreX + line.dx, line.centreY + line.dy, c);
    drawLine(ctx, line.centreX, line.centreY, line.centreX - line.dx, line.centreY - line.dy, c);
}

} // namespace zelkora
