#include "setup/command_line.h"

// Placeholder until the command line is built: no option is applied.
namespace zelkora {

void applyCommandLine(Context& ctx) {
    ctx.state.playerCount = 0;
}

void seedRandomSource(Context& ctx) {
    ctx.machine.random.seed(ctx.machine.clock().seedValue());
}

} // namespace zelkora
