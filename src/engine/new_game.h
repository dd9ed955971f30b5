// Program defaults, the new game, the course and the start of a race.
#pragma once

#include "state/context.h"

namespace zelkora {

void initProgramDefaults(Context& ctx);
void initNewGame(Context& ctx);
void setCourse(Context& ctx);
void startRace(Context& ctx);

} // namespace zelkora
