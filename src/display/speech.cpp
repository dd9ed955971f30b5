#include "display/speech.h"

#include "display/console.h"
#include "display/log_lines.h"
#include "display/text_format.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"

namespace zelkora {
Text speechLine(const Context& ctx, int player, int key) {
    const PlayerRecord& speaker = ctx.state.players[player];
    const Text& line = speaker.speech[key];
    if (line.empty()) return {};
    return "  " + nameBeforeQuote(ctx, speaker.shortName) + tr(ctx, "「"_sj) + line +
           tr(ctx, "」"_sj);
}

void speakSpeed(Context& ctx) {
    const GameState& g = ctx.state;
    Real now = g.at(g.currentPlayer, g.turn).speed;
    Real before = g.at(g.currentPlayer, g.turn - 1).speed;
    int key = now > before ? PMSUP : now == before ? PMSKEEP : PMSDOWN;
    showAndLog(ctx, speechLine(ctx, g.currentPlayer, key));
}

void speakTarget(Context& ctx, int taken) {
    if (taken != 0 && taken != 1) return;
    showAndLog(ctx, speechLine(ctx, ctx.state.currentPlayer, taken == 1 ? PMTOK : PMTNG));
}

void speakRank(Context& ctx, int place) {
    const GameState& g = ctx.state;
    int key = place == 1 ? PMKRTOP : place == g.playerCount ? PMKRLAST : PMKRMID;
    Text text = "    " + speechLine(ctx, g.currentPlayer, key);
    if (!trimBlanks(text).empty()) showAndLog(ctx, text);
}

void greetPlayers(Context& ctx) {
    const GameState& g = ctx.state;
    clearGraphics(ctx);
    locate(ctx, 5, 1);
    printAndLog(ctx, tr(ctx, "   ☆ﾐ ゲーム開始ですぅ(^^)"_sj));
    bool anyGreeted = false;
    for (int p = 1; p <= g.playerCount; ++p) {
        if (!isComputer(g.players[p])) continue;
        if (!anyGreeted)
            printAndLog(ctx, tr(ctx, "   ☆ﾐ コンピュータプレーヤーからのあいさつです"_sj));
        anyGreeted = true;
        printAndLog(ctx, tr(ctx, "     ﾌﾟﾚｰﾔｰ "_sj) + formatNumber(p));
        printAndLog(ctx, "      " + speechLine(ctx, p, PMHELLO));
    }
    if (!anyGreeted) return;
    locate(ctx, cursorRow(ctx), 30);
    printText(ctx, "HITANY");
    waitForKey(ctx);
}

} // namespace zelkora
