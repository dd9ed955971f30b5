// The interim score and the final results.
#pragma once

#include "state/context.h"

namespace zelkora {

void showResults(Context& ctx);

} // namespace zelkora
