#include "state/context.h"

namespace zelkora {

void endProgram(Context& ctx) {
    ctx.machine.files.closeAll();
    throw ProgramEnd{0, 0};
}

} // namespace zelkora
