#include "setup/characters.h"

// Placeholder until character files are read: the slot keeps its character.
namespace zelkora {

void loadCharacterFile(Context&, int) {}

} // namespace zelkora
