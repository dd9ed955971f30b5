// The target diagram behind the target window: a gate of two posts with a
// cross between them, the mark of a taken or missed target and a line whose
// slope shows the crossing speed against the gate.
#pragma once

#include "state/context.h"

namespace zelkora {

// The speed line through the centre of the gate, in pixels. It is worked out
// while the diagram layout is in use, so a redraw of the panel in between
// does not move it.
struct SpeedLine {
    int centreX = 0;
    int centreY = 0;
    int dx = 0;
    int dy = 0;
};

void drawTargetGate(Context& ctx);
void drawTakenMark(Context& ctx);
void drawMissedMark(Context& ctx);
// For passSpeed of the current move; taken tells which kind of line it is.
SpeedLine targetSpeedLine(const Context& ctx, bool taken);
void drawSpeedLine(Context& ctx, const SpeedLine& line);

} // namespace zelkora
