// The options of the command line.
#pragma once

#include "state/context.h"

namespace zelkora {

void applyCommandLine(Context& ctx);
// Seeds the random source once at program start: from the clock, unless the
// command line names a seed.
void seedRandomSource(Context& ctx);

} // namespace zelkora
