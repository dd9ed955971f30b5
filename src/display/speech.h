// What the characters say on game events.
#pragma once

#include "state/context.h"

namespace zelkora {

// Speech keys by index.
enum SpeechKey : int {
    PMSUP = 1,
    PMSKEEP,
    PMSDOWN,
    PMBOMBA,
    PMBOMBH,
    PMBOMBD,
    PMSELFH,
    PMLASERS,
    PMLASERSH,
    PMLASERUH,
    PMLASERSM,
    PMLASERUM,
    PMKRTOP,
    PMKRMID,
    PMKRLAST,
    PMHELLO,
    PMTOK,
    PMTNG
};

Text speechLine(const Context& ctx, int player, int key);
void speakSpeed(Context& ctx);
void speakTarget(Context& ctx, int taken);
void speakRank(Context& ctx, int place);
void greetPlayers(Context& ctx);

} // namespace zelkora
