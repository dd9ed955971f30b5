// The options of the command line.
#pragma once

#include "state/context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

void applyCommandLine(Context& ctx);
// Seeds the random source once at program start: from the clock, unless the
// command line names a seed.
void seedRandomSource(Context& ctx);
// The seed a command line names (the last valid "S" option), if any.
std::optional<std::uint32_t> namedSeed(std::string_view commandLine);
// The command line without its seed options, each other option written
// "-OPTION" after a blank ("-N3 -B"): for a command line given a seed of its
// own.
std::string withoutSeeds(std::string_view commandLine);

} // namespace zelkora
