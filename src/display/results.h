// The interim score and the final results.
#pragma once

#include "engine/context.h"

namespace zelkora {

void showResults(Context& ctx);

} // namespace zelkora
