// Everything one run of the game works on, passed by reference to every
// procedure: the game state, the display state and the machine.
#pragma once

#include "platform/machine/machine.h"
#include "platform/text/catalog.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "state/window_state.h"

#include <functional>

namespace zelkora {

struct Context;

// What the program around the game hears of its course, each when it has
// happened; any of them may be left empty. The game runs the same whoever
// listens: the records of the races and the keeping of a game for
// --resume are the program's.
struct GameEvents {
    std::function<void(Context&)> gameBegun;    // the game's log is opened, still empty
    std::function<void(Context&)> raceFinished; // the final results are shown
    std::function<void(Context&)> gameEnded;    // the log is closed after the results
};

struct Context {
    explicit Context(Machine& m) : machine(m) {}
    Machine& machine;
    GameState state;
    WindowState windows;
    MapState map;
    // What a Ctrl+C leads to at the next step boundary. The session installs
    // its question here; the console helpers that meet the step boundaries
    // sit below the session and reach it only through this.
    void (*interruptHandler)(Context&) = nullptr;
    // The language of the run: nullptr plays the original Japanese.
    const Catalog* catalog = nullptr;
    GameEvents events;
};

// Tells the event to whoever listens, if anyone does.
inline void announce(const std::function<void(Context&)>& event, Context& ctx) {
    if (event) event(ctx);
}

// A text of the game in the run's language, as CP932 bytes.
inline const std::string& tr(const Context& ctx, const GameText& text) {
    return ctx.catalog ? ctx.catalog->translate(text) : text.cp932();
}

// Ending the program (the quit of the game menu, the help option, a confirmed
// interruption, a fatal error) unwinds to main with this, so that files are
// closed and the terminal is restored on the way out.
struct ProgramEnd {
    int exitStatus = 0;
    int errorNumber = 0;  // non-zero for a fatal error
    std::string fileName; // the file the fatal error is about, when there is one
};

// The normal end: closes every open file and leaves the program. An end the
// front end asked for (a signal) leaves with its own exit status.
[[noreturn]] void endProgram(Context& ctx, int exitStatus = 0);

} // namespace zelkora
