// The one error handler of the game and the interruption key.
#pragma once

#include "state/context.h"

namespace zelkora {

// Installs handleError as the handler of every file failure of the machine,
// and handleInterrupt as what a Ctrl+C leads to.
void installErrorHandler(Context& ctx);
// Entered when a file or system operation fails: returns to let the program
// go on after the failed step, or ends the program (throws ProgramEnd).
void handleError(Context& ctx, int number);
// Entered at a step boundary after Ctrl+C: asks whether to stop the game.
void handleInterrupt(Context& ctx);

} // namespace zelkora
