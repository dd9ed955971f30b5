#include "state/context.h"

namespace zelkora {

void endProgram(Context& ctx, int exitStatus) {
    ctx.machine.files.closeAll();
    throw ProgramEnd{exitStatus, 0, {}};
}

} // namespace zelkora
