#include "display/course_map.h"

#include "engine/targets.h"

// Placeholder until the chart is built: only the target diagram is reached.
namespace zelkora {

void drawCourseMap(Context& ctx, int code) {
    if (code < 10) {
        ctx.map.mapLow = 0;
        ctx.map.mapHigh = ctx.state.rules.goal;
        return;
    }
    drawMapLayer(ctx, code);
}

void drawMapLayer(Context& ctx, int layout) {
    ctx.map.mapLayout = static_cast<std::int16_t>(layout);
    if (layout >= 11 && layout <= 18) judgeTarget(ctx, layout - 10);
}

} // namespace zelkora
