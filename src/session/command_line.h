// The options of the command line.
#pragma once

#include "state/context.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelkora {

void applyCommandLine(Context& ctx);
// Seeds the random source once at program start: from the clock, unless the
// command line names a seed.
void seedRandomSource(Context& ctx);
// The seed a command line names (the last valid "S" option), if any.
std::optional<std::uint32_t> namedSeed(std::string_view commandLine);

} // namespace zelkora
