#include "engine/cards.h"

#include "display/console.h"
#include "display/results.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "display/title_screens.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"
#include "players/computer_choice.h"
#include "state/rounding.h"
#include "state/scoring.h"

#include <cmath>
#include <optional>
#include <string>

namespace zelkora {
namespace {

Real drawReal(Context& ctx) {
    return ctx.machine.random.next();
}

// The numbered card the human typed, or 0 when the text names none.
int typedCardNumber(const std::string& text) {
    double n = roundHalfEven(leadingNumber(text));
    return n >= 1 && n <= handSize ? static_cast<int>(n) : 0;
}

void chooseByKeyboard(Context& ctx) {
    GameState& g = ctx.state;
    printInWindow(ctx, 0, tr(ctx, "どのカードを切りますか？"_sj));
    // The only prompt of the game without "? ": a bare blank.
    printInWindow(ctx, 0, " ");
    std::string text = toUpperAscii(trimBlanks(inputLineInWindow(ctx)));
    flushKeys(ctx);
    // The commands show pages the person reads at their own pace.
    PagesAskedFor pages(ctx);
    if (text == "H") {
        showRules(ctx);
        g.inputResult = inputResult::commandCarriedOut;
    } else if (text == "S") {
        showResults(ctx);
        g.inputResult = inputResult::commandCarriedOut;
    } else if (text == "M") {
        memoryTest(ctx);
        g.inputResult = inputResult::commandCarriedOut;
    } else if (int n = typedCardNumber(text); n == 0) {
        g.inputResult = inputResult::askAgain;
    } else {
        g.chosenCard = static_cast<Int>(n);
        g.inputResult = inputResult::done;
    }
}

} // namespace

Text cardName(const Context& ctx, int player, int slot) {
    const Card& card = ctx.state.players[player].hand[slot];
    if (card.kind == "L") return tr(ctx, "レーザー"_sj);
    if (card.kind != "S") return {};
    if (card.value == 0) return tr(ctx, "加減速０"_sj);
    return joinWords(ctx, card.value > 0 ? tr(ctx, "加速"_sj) : tr(ctx, "減速"_sj),
                     numberAmongWords(ctx, card.value));
}

void sortHand(Context& ctx) {
    GameState& g = ctx.state;
    auto& hand = g.players[g.currentPlayer].hand;
    // The hand is ordered by the shared exchange sort, the slot numbers riding
    // along as tags, so cards of equal value end up exactly where it leaves them.
    Table<Card, 1, handSize> before = hand;
    for (int c = 1; c <= handSize; ++c) {
        g.sortKey[c] = before[c].value;
        g.sortTag[c] = static_cast<Int>(c);
    }
    sortKeys(ctx, handSize, 2);
    for (int c = 1; c <= handSize; ++c)
        hand[c] = before[g.sortTag[c]];
}

void showHand(Context& ctx) {
    GameState& g = ctx.state;
    const int p = g.currentPlayer;
    ctx.windows.currentWindow = 1;
    clearWindow(ctx);
    printInWindow(ctx, 0,
                  joinWords(ctx, tr(ctx, "プレーヤー"_sj), numberAmongWords(ctx, p)) + "  ");
    printInWindow(ctx, 0, g.players[p].shortName + tr(ctx, "  の番です"_sj));
    printInWindow(ctx, 1, tr(ctx, "  (S:得点 H:HELP CTRL+C:ｹﾞｰﾑ中断)"_sj));
    sortHand(ctx);
    setDefaultColour(ctx);
    printInWindow(ctx, 0, tr(ctx, "ｶｰﾄﾞ>"_sj));
    for (int c = 1; c <= handSize; ++c) {
        setColour(ctx, cardColour(ctx, p, c));
        printInWindow(ctx, 0, numberAmongWords(ctx, c) + tr(ctx, "／"_sj));
        printInWindow(ctx, 0, padText(cardName(ctx, p, c), 10));
        // Cards 5 to 8 stand under cards 1 to 4, after the width of "ｶｰﾄﾞ>".
        if (c == 4) {
            printInWindow(ctx, 1, "");
            printInWindow(ctx, 0, "     ");
        } else {
            printInWindow(ctx, 0, " ");
        }
        setDefaultColour(ctx);
    }
    printInWindow(ctx, 1, "");
}

void chooseCard(Context& ctx) {
    GameState& g = ctx.state;
    ctx.windows.currentWindow = 1;
    if (isComputer(g.players[g.currentPlayer])) {
        resumeWindowCursor(ctx);
        placeWindowCursor(ctx);
        g.inputResult = inputResult::done;
        chooseComputerCard(ctx);
        return;
    }
    chooseByKeyboard(ctx);
}

void refillCard(Context& ctx) {
    GameState& g = ctx.state;
    GameRules& rules = g.rules;
    const Int r = static_cast<Int>(std::floor(drawReal(ctx) * 100.0f));
    // Training and beginner games deal speed cards only; the advanced game
    // deals lasers four times in ten.
    const bool advanced = rules.ruleLevel == ruleLevel::advanced;
    rules.refillThresholds[1] = advanced ? 30 : 50;
    rules.refillThresholds[2] = advanced ? 60 : 100;
    rules.refillThresholds[3] = 100;
    Card card;
    if (r < rules.refillThresholds[1])
        card = Card{"S", static_cast<Int>(std::floor(drawReal(ctx) * rules.cardValueRange))};
    else if (r < rules.refillThresholds[2])
        card = Card{"S", static_cast<Int>(-std::floor(drawReal(ctx) * rules.cardValueRange))};
    else
        card = Card{"L", 0};
    g.players[g.currentPlayer].hand[g.chosenCard] = card;
    sortHand(ctx);
}

} // namespace zelkora
