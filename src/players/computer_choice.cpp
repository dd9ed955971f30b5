#include "players/computer_choice.h"

// Placeholder until the computer players are built: always slot 1.
namespace zelkora {

void chooseComputerCard(Context& ctx) {
    ctx.state.chosenCard = 1;
}
int firstLaserSlot(const Context&) {
    return 0;
}
int pickCardByWish(Context&, int) {
    return 1;
}
void echoThinking(Context&, std::string_view) {}

} // namespace zelkora
