#include "players/speech.h"

// Placeholder until the speech is built: the characters say nothing.
namespace zelkora {

Text speechLine(const Context&, int, int) {
    return {};
}
void speakSpeed(Context&) {}
void speakTarget(Context&, int) {}
void speakRank(Context&, int) {}
void greetPlayers(Context&) {}

} // namespace zelkora
