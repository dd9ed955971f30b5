// The title, rules and command-line help screens.
#pragma once

#include "state/context.h"

namespace zelkora {

void showTitle(Context& ctx);
void showRules(Context& ctx);
[[noreturn]] void showCommandLineHelp(Context& ctx);

} // namespace zelkora
