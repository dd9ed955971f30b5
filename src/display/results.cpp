#include "display/results.h"

#include "display/console.h"
#include "display/log_lines.h"
#include "display/speech.h"
#include "display/text_format.h"
#include "display/text_windows.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"
#include "state/scoring.h"

#include <cmath>

namespace zelkora {
namespace {

const TurnRecord& shown(const Context& ctx, int player) {
    return ctx.state.at(player, ctx.state.turn);
}

// The final results of the advanced game have the most to show and so go
// without spacer lines.
void spacer(Context& ctx) {
    const GameState& g = ctx.state;
    if (g.rules.ruleLevel < ruleLevel::advanced || g.gameOver == 0) showAndLog(ctx, " ");
}

void showPlayerLine(Context& ctx, int player, const Text& line) {
    setColour(ctx, ctx.state.players[player].colour);
    showAndLog(ctx, line);
    setColour(ctx, 7);
}

void showResultsHeading(Context& ctx) {
    bool final = ctx.state.gameOver == 1;
    setColour(ctx, blinkColour(ctx, final ? 6 : 3));
    showAndLog(ctx, final ? tr(ctx, "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆"_sj)
                          : tr(ctx, "☆☆☆☆☆☆☆☆☆☆☆☆ 途中経過 ☆☆☆☆☆☆☆☆☆☆☆☆"_sj));
    spacer(ctx);
}

void showPositionPoints(Context& ctx) {
    const GameState& g = ctx.state;
    setColour(ctx, 7);
    showAndLog(ctx, tr(ctx, "［１．位置ポイント］"_sj));
    for (int p = 1; p <= g.playerCount; ++p) {
        const TurnRecord& h = shown(ctx, p);
        Text line = "  PLAYER" + formatNumber(p, 1) + " " + padText(g.players[p].name, 16);
        line += "  " + formatNumber(h.positionPoints, 5) + "/" +
                formatNumber(g.rules.maxPositionPoints, 5);
        line += tr(ctx, "（← 位置"_sj) +
                formatNumber(static_cast<long>(std::floor(h.position)), 5) + "/" +
                formatNumber(g.rules.goal, 5) + tr(ctx, "）"_sj);
        if (h.position > static_cast<Real>(g.rules.goal)) line += tr(ctx, "[位置ｵｰﾊﾞｰ]"_sj);
        showPlayerLine(ctx, p, line);
    }
    spacer(ctx);
}

void showTargetPoints(Context& ctx) {
    const GameState& g = ctx.state;
    if (g.rules.ruleLevel >= ruleLevel::beginner) {
        showAndLog(ctx, tr(ctx, "［２．ターゲット取得ポイント］"_sj));
        for (int p = 1; p <= g.playerCount; ++p) {
            const TurnRecord& h = shown(ctx, p);
            Text line = "  PLAYER" + formatNumber(p, 1) + "/";
            for (int i = 1; i <= g.targetCount(); ++i) {
                line += g.rules.courseName[static_cast<std::size_t>(i - 1)];
                line += g.players[p].targetTaken[i] == 1 ? "+" : ".";
            }
            auto taken = static_cast<long>(std::floor(static_cast<Real>(h.targetPoints) /
                                                      static_cast<Real>(g.rules.pointsPerTarget)));
            line += formatNumber(taken, 2) + "x" + signedNumber(g.rules.pointsPerTarget) + "=";
            line += formatNumber(h.targetPoints, 5) + tr(ctx, " ﾎﾟｲﾝﾄ"_sj);
            showPlayerLine(ctx, p, line);
        }
    }
    spacer(ctx);
}

void showAttackPoints(Context& ctx) {
    const GameState& g = ctx.state;
    if (g.rules.ruleLevel != ruleLevel::advanced) return;
    showAndLog(ctx, tr(ctx, "［３．攻撃／ダメージポイント （累積）］"_sj));
    for (int p = 1; p <= g.playerCount; ++p) {
        const TurnRecord& h = shown(ctx, p);
        Text line = "  PL." + signedNumber(p);
        line += formatNumber(h.attackScore - h.damagePenalty, 5) + tr(ctx, "ﾎﾟｲﾝﾄ ＝"_sj);
        line += tr(ctx, "攻撃"_sj) + formatNumber(h.attackScore, 5) + tr(ctx, "ﾎﾟｲﾝﾄ"_sj) +
                tr(ctx, " (←"_sj) + formatNumber(h.attackPoints, 5) + ")";
        line += tr(ctx, "＋ ﾀﾞﾒｰｼﾞ"_sj) + formatNumber(h.damagePenalty, 5) + tr(ctx, "ﾎﾟｲﾝﾄ"_sj) +
                tr(ctx, " (←"_sj) + formatNumber(h.damagePoints, 5) + ")";
        showPlayerLine(ctx, p, line);
    }
}

void showRankingTitle(Context& ctx) {
    const GameState& g = ctx.state;
    Text title = g.gameOver == 1 ? tr(ctx, "★★ 結果ランキング発表 ★★"_sj)
                                 : tr(ctx, "☆☆　現在のランキング　☆☆"_sj);
    if (g.rules.ruleLevel >= ruleLevel::beginner) {
        title += "       " + tr(ctx, "(位置/ﾀｰｹﾞｯﾄ"_sj);
        if (g.rules.ruleLevel == ruleLevel::advanced) title += tr(ctx, "/ﾀﾞﾒｰｼﾞ攻/受"_sj);
        title += ")";
    }
    setColour(ctx, blinkColour(ctx, 7));
    showAndLog(ctx, title);
    setDefaultColour(ctx);
}

Text rankingLine(const Context& ctx, int place, int player) {
    const GameState& g = ctx.state;
    const TurnRecord& h = shown(ctx, player);
    Text line = "  RANK" + signedNumber(place);
    line +=
        " PL." + joinWords(ctx, formatNumber(player, 1), padText(g.players[player].shortName, 8));
    line += " SCORE" + formatNumber(h.score, 5);
    if (g.rules.ruleLevel >= ruleLevel::beginner) {
        line += " = (" + formatNumber(h.positionPoints, 5) + "+" + formatNumber(h.targetPoints, 5);
        if (g.rules.ruleLevel == ruleLevel::advanced)
            line += "+" + formatNumber(h.attackScore, 5) + "-" + formatNumber(h.damagePenalty, 5);
        line += ")";
    }
    return line;
}

void showRanking(Context& ctx) {
    GameState& g = ctx.state;
    showRankingTitle(ctx);
    for (int r = 1; r <= g.playerCount; ++r) {
        int q = g.ranking[r];
        setColour(ctx, g.players[q].colour);
        showAndLog(ctx, rankingLine(ctx, r, q));
        if (g.gameOver == 1) {
            g.currentPlayer = static_cast<Int>(q);
            speakRank(ctx, r);
        }
        setColour(ctx, 7);
    }
}

} // namespace

void showResults(Context& ctx) {
    computeScores(ctx);
    ctx.windows.currentWindow = 2;
    clearTextScreen(ctx);
    clearWindow(ctx);
    showResultsHeading(ctx);
    showPositionPoints(ctx);
    showTargetPoints(ctx);
    showAttackPoints(ctx);
    showAndLog(ctx, " ");
    showRanking(ctx);
    printLine(ctx, "H I T  A N Y ");
    waitForKey(ctx);
}

} // namespace zelkora
