// Reading a character data file into a player slot.
#pragma once

#include "state/context.h"

namespace zelkora {

// Reads the file named for `player` on the command line into its slot; a
// file that is not found is reported, and the slot keeps its character.
void loadCharacterFile(Context& ctx, int player);

} // namespace zelkora
