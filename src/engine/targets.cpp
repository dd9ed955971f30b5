#include "engine/targets.h"

#include "display/console.h"
#include "display/course_map.h"
#include "display/speech.h"
#include "display/target_diagram.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "platform/text/text_encoding.h"
#include "session/game_log.h"

#include <cmath>

namespace zelkora {
namespace {

int sign(Real v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

void checkTargets(Context& ctx) {
    GameState& g = ctx.state;
    const int p = g.currentPlayer, t = g.turn;
    const Real xFrom = g.at(p, t - 1).position, xTo = g.at(p, t).position;
    const Real vFrom = g.at(p, t - 1).speed, vTo = g.at(p, t).speed;
    for (int i = 1; i <= g.targetCount(); ++i) {
        if (g.players[p].targetTaken[i] == 1) continue;
        const Real target = g.rules.targets[i];
        if (xTo == target) {
            g.passSpeed = vTo;
        } else if (sign(target - xFrom) != sign(target - xTo)) {
            // The speed grows evenly along the move, so the speed at the
            // target is interpolated by the part of the move done there.
            const Real f = (target - xFrom) / (xTo - xFrom);
            g.passSpeed = (vTo - vFrom) * f + vFrom;
        } else {
            continue;
        }
        // One target per move: a second one crossed in the same move waits
        // for a later crossing.
        ctx.map.mapLayout = static_cast<std::int16_t>(10 + i);
        judgeTarget(ctx, i);
        return;
    }
}

void judgeTarget(Context& ctx, int target) {
    GameState& g = ctx.state;
    const int p = g.currentPlayer;
    drawTargetGate(ctx);
    ctx.windows.currentWindow = 3;
    clearWindow(ctx);
    showAndLog(ctx, tr(ctx, "ターゲット"_sj) +
                        g.rules.courseName.substr(static_cast<std::size_t>(target - 1), 1) +
                        tr(ctx, "  （通過速度 "_sj) + formatNumber(g.rules.passSpeedLimit) +
                        tr(ctx, " 以下で取ることができます…）"_sj));
    const bool taken = std::fabs(g.passSpeed) <= static_cast<Real>(g.rules.passSpeedLimit);
    const SpeedLine line = targetSpeedLine(ctx, taken);
    if (taken) {
        drawTakenMark(ctx);
        showAndLog(ctx, tr(ctx, "      取れました！"_sj) + tr(ctx, "得点１００点アップ！"_sj));
        speakTarget(ctx, 1);
        g.players[p].targetTaken[target] = 1;
        drawCourseMap(ctx, 1);
    } else {
        drawMissedMark(ctx);
        showAndLog(ctx, tr(ctx, "      スピードオーバー！　取れませんでした"_sj));
        speakTarget(ctx, 0);
    }
    drawSpeedLine(ctx, line);
    waitForKeyInWindow(ctx);
}

} // namespace zelkora
