// The game log ZELKORA.LOG with its two backups.
#pragma once

#include "display/log_lines.h"
#include "state/context.h"

#include <string_view>

namespace zelkora {

void backupOldLog(Context& ctx);
void openLog(Context& ctx);
void closeLog(Context& ctx);

} // namespace zelkora
