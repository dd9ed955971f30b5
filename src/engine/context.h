// Everything one run of the game works on, passed by reference to every
// procedure: the game state, the display state and the machine.
#pragma once

#include "display/map_state.h"
#include "display/window_state.h"
#include "engine/game_state.h"
#include "platform/machine.h"

namespace zelkora {

struct Context {
    explicit Context(Machine& m) : machine(m) {}
    Machine& machine;
    GameState state;
    WindowState windows;
    MapState map;
};

// Ending the program (the quit of the game menu, the help option, a confirmed
// interruption, a fatal error) unwinds to main with this, so that files are
// closed and the terminal is restored on the way out.
struct ProgramEnd {
    int exitStatus = 0;
    int errorNumber = 0; // non-zero for a fatal error
};

} // namespace zelkora
