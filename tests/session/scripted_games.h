// Keys of whole games for the tests of the log and of the interruption: the
// training game, whose turns wait for nothing but the card and the key after
// its announcement.
#pragma once

#include "support/game_harness.h"

namespace zelkora::testing {

inline constexpr int trainingTurns = 25;

// The title key and the training game.
inline void chooseTraining(ScriptedFrontEnd& keys) {
    keys.press().type("1");
}

// At the setup question: "no", change the number of players, one player.
inline void playAlone(ScriptedFrontEnd& keys) {
    keys.type("1").type("1").type("1");
}

// Turns of the lone human player: card 1, then the key after its announcement.
inline void playCardOne(ScriptedFrontEnd& keys, int turns) {
    for (int t = 0; t < turns; ++t)
        keys.type("1").press();
}

// The key of the final results and the one a human in the last place
// presses before the title.
inline void leaveResultsAsLast(ScriptedFrontEnd& keys) {
    keys.press(2);
}

// A whole training game of one human player, up to the next title.
inline void playTrainingAlone(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    playAlone(keys);
    keys.enter();
    playCardOne(keys, trainingTurns);
    leaveResultsAsLast(keys);
}

} // namespace zelkora::testing
