// The main flow: start, the title loop, the race and its turns.
#pragma once

#include "state/context.h"

namespace zelkora {

// Runs the program until it ends (quit, help, confirmed interruption or fatal
// error); every file is closed and the last screen shown when it returns.
ProgramEnd runProgram(Context& ctx);
// The program as far as the end of one game (its series of races), for runs
// without a person: the state is left as the last race ended it.
ProgramEnd runOneGame(Context& ctx);
// One race of the chosen game, from its start to the final results.
void runRace(Context& ctx);

} // namespace zelkora
