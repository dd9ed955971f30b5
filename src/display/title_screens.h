// The title, rules and command-line help screens.
#pragma once

#include "state/context.h"

#include <vector>

namespace zelkora {

void showTitle(Context& ctx);
// The original rules page, then, after its page marker, the pages of
// rulesPages.
void showRules(Context& ctx);

// One page of the rules of the game being played: a title and its lines, each
// of them short enough for one line of the full-screen window.
struct RulesPage {
    Text title;
    std::vector<Text> lines;
};
// The rules of the game being played, in full: the cards, the turns and the
// score, and the chart, for every game; the targets from the beginner game
// on; energy, durability and lasers in the advanced game only. With the
// figures of the game: its turns, its goal, its targets, its energy.
std::vector<RulesPage> rulesPages(const Context& ctx);
// The page marker under the original rules page, then the pages of
// rulesPages one after the other in the full-screen window, the last closed
// by HITANY.
void showRulesPages(Context& ctx);
[[noreturn]] void showCommandLineHelp(Context& ctx);

} // namespace zelkora
