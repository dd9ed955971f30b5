#include "engine/cards.h"

// Placeholder until the cards are built.
namespace zelkora {

Text cardName(const Context&, int, int) {
    return {};
}
void sortHand(Context&) {}
void showHand(Context&) {}

void chooseCard(Context& ctx) {
    ctx.state.chosenCard = 1;
    ctx.state.inputResult = 0;
}

void refillCard(Context&) {}

} // namespace zelkora
