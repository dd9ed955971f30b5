#include "display/results.h"

#include "engine/new_game.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora::testing {
namespace {

using Lines = std::vector<std::string>;

// The end of a race on the course TARGET (goal 500), turn 25. The score
// fields agree with the rules of scoring, so recomputing them changes
// nothing, and the scores fall from player 1 to player 3.
struct Race {
    explicit Race(int ruleLevel, int gameOver, int players = 3) {
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        GameState& g = h.ctx.state;
        g.rules.course = 1;
        setCourse(h.ctx);
        g.rules.ruleLevel = static_cast<Int>(ruleLevel);
        g.gameOver = static_cast<Int>(gameOver);
        g.playerCount = static_cast<Int>(players);
        g.turn = 25;
        bool targets = ruleLevel >= 2, lasers = ruleLevel == 3;
        // player 1 on the goal with targets 1 and 5 and a hit of 40
        set(1, 500, 500, targets ? Lines{"1", "5"} : Lines{}, lasers ? 40 : 0, 0);
        // player 2 at 350.7, hit for 30
        set(2, 350.7f, 351, {}, 0, lasers ? 30 : 0);
        // player 3 past the goal with target 3, a hit of 10 and 5 received
        set(3, 600, 200, targets ? Lines{"3"} : Lines{}, lasers ? 10 : 0, lasers ? 5 : 0);
        for (int r = 1; r <= 3; ++r)
            g.ranking[r] = static_cast<Int>(r);
    }
    void set(int p, float position, int positionPoints, const Lines& taken, int attack,
             int damage) {
        GameState& g = h.ctx.state;
        for (const std::string& i : taken)
            g.players[p].targetTaken[std::stoi(i)] = 1;
        TurnRecord& r = g.at(p, g.turn);
        r.position = position;
        r.positionPoints = static_cast<Int>(positionPoints);
        r.targetPoints = static_cast<Int>(100 * taken.size());
        r.attackPoints = r.attackScore = static_cast<Int>(attack);
        r.damagePoints = static_cast<Int>(damage);
        r.damagePenalty = static_cast<Int>(damage == 30 ? 36 : damage == 5 ? 6 : 0);
        r.score =
            static_cast<Int>(r.positionPoints + r.targetPoints + r.attackScore - r.damagePenalty);
    }
    // Shows the screen and returns its rows down to the key prompt.
    Lines shown() {
        h.keys.press();
        showResults(h.ctx);
        EXPECT_EQ(h.keys.waits, 1);
        Lines rows;
        for (int r = 1; r <= TextScreen::rows; ++r) {
            rows.push_back(h.row(r));
            if (rows.back() == "H I T  A N Y") break;
        }
        return rows;
    }
    GameHarness h;
};

// Lines as the log holds them; on the screen trailing blanks do not show.
Lines onScreen(Lines lines) {
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back("H I T  A N Y");
    return lines;
}

const std::string player1 = "  PLAYER1 あなた" + std::string(10, ' '); // 16 bytes in Shift-JIS
const std::string player2 = "  PLAYER2 ぺるねちゃん" + std::string(4, ' ');
const std::string player3 = "  PLAYER3 ろこなちゃん" + std::string(4, ' ');

TEST(Results, TrainingInterim) {
    Race race(1, 0);
    EXPECT_EQ(race.shown(), onScreen({
                                "☆☆☆☆☆☆☆☆☆☆☆☆ 途中経過 ☆☆☆☆☆☆☆☆☆☆☆☆",
                                " ",
                                "［１．位置ポイント］",
                                player1 + "    500/  500（← 位置  500/  500）",
                                player2 + "    351/  500（← 位置  350/  500）",
                                player3 + "    200/  500（← 位置  600/  500）[位置ｵｰﾊﾞｰ]",
                                " ",
                                " ",
                                " ",
                                "☆☆　現在のランキング　☆☆",
                                "  RANK 1 PL.1         SCORE  500",
                                "  RANK 2 PL.2ぺるね   SCORE  351",
                                "  RANK 3 PL.3ろこな   SCORE  200",
                            }));
}

TEST(Results, TrainingFinalSpeaksOnThePlaces) {
    Race race(1, 1);
    Lines rows = race.shown();
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆");
    EXPECT_EQ(rows[9], "★★ 結果ランキング発表 ★★");
    EXPECT_EQ(rows[10], "  RANK 1 PL.1         SCORE  500");
    EXPECT_EQ(rows[11], "  RANK 2 PL.2ぺるね   SCORE  351");
    EXPECT_EQ(rows[12], "      ぺるね「まぁまぁかな」");
    EXPECT_EQ(rows[13], "  RANK 3 PL.3ろこな   SCORE  200");
    EXPECT_EQ(rows[14], "      ろこな「負けちゃいましたワ(;_;)ｳﾙｳﾙ」");
    EXPECT_EQ(race.h.ctx.state.currentPlayer, 3);
}

TEST(Results, AdvancedFinal) {
    Race race(3, 1);
    EXPECT_EQ(race.shown(),
              onScreen({
                  "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆",
                  "［１．位置ポイント］",
                  player1 + "    500/  500（← 位置  500/  500）",
                  player2 + "    351/  500（← 位置  350/  500）",
                  player3 + "    200/  500（← 位置  600/  500）[位置ｵｰﾊﾞｰ]",
                  "［２．ターゲット取得ポイント］",
                  "  PLAYER1/T+A.R.G.E+T. 2x 100=  200 ﾎﾟｲﾝﾄ",
                  "  PLAYER2/T.A.R.G.E.T. 0x 100=    0 ﾎﾟｲﾝﾄ",
                  "  PLAYER3/T.A.R+G.E.T. 1x 100=  100 ﾎﾟｲﾝﾄ",
                  "［３．攻撃／ダメージポイント （累積）］",
                  "  PL. 1   40ﾎﾟｲﾝﾄ ＝攻撃   40ﾎﾟｲﾝﾄ (←   40)＋ ﾀﾞﾒｰｼﾞ    0ﾎﾟｲﾝﾄ (←    0)",
                  "  PL. 2  -36ﾎﾟｲﾝﾄ ＝攻撃    0ﾎﾟｲﾝﾄ (←    0)＋ ﾀﾞﾒｰｼﾞ   36ﾎﾟｲﾝﾄ (←   30)",
                  "  PL. 3    4ﾎﾟｲﾝﾄ ＝攻撃   10ﾎﾟｲﾝﾄ (←   10)＋ ﾀﾞﾒｰｼﾞ    6ﾎﾟｲﾝﾄ (←    5)",
                  " ",
                  "★★ 結果ランキング発表 ★★       (位置/ﾀｰｹﾞｯﾄ/ﾀﾞﾒｰｼﾞ攻/受)",
                  "  RANK 1 PL.1         SCORE  740 = (  500+  200+   40-    0)",
                  "  RANK 2 PL.2ぺるね   SCORE  315 = (  351+    0+    0-   36)",
                  "      ぺるね「まぁまぁかな」",
                  "  RANK 3 PL.3ろこな   SCORE  304 = (  200+  100+   10-    6)",
                  "      ろこな「負けちゃいましたワ(;_;)ｳﾙｳﾙ」",
              }));
}

TEST(Results, AdvancedInterimHasSpacersAndNoSpeech) {
    Race race(3, 0);
    Lines rows = race.shown();
    ASSERT_EQ(rows.size(), 22u); // 21 lines and the key prompt
    for (std::size_t spacer : {1u, 6u, 11u, 16u})
        EXPECT_EQ(rows[spacer], "") << spacer;
    EXPECT_EQ(rows[17], "☆☆　現在のランキング　☆☆       (位置/ﾀｰｹﾞｯﾄ/ﾀﾞﾒｰｼﾞ攻/受)");
    EXPECT_EQ(rows[19], "  RANK 2 PL.2ぺるね   SCORE  315 = (  351+    0+    0-   36)");
}

TEST(Results, BeginnerFinalOfOnePlayer) {
    Race race(2, 1, 1);
    race.h.ctx.state.players[1].shortName = sj("わたし");
    race.h.ctx.state.players[1].speech[13] = sj("やった");
    Lines rows = race.shown();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[5], "［２．ターゲット取得ポイント］");
    EXPECT_EQ(rows[6], "  PLAYER1/T+A.R.G.E+T. 2x 100=  200 ﾎﾟｲﾝﾄ");
    EXPECT_EQ(rows[9], "★★ 結果ランキング発表 ★★       (位置/ﾀｰｹﾞｯﾄ)");
    EXPECT_EQ(rows[10], "  RANK 1 PL.1わたし   SCORE  700 = (  500+  200)");
    EXPECT_EQ(rows[11], "      わたし「やった」");
}

TEST(Results, ColoursOfTheLines) {
    Race race(3, 1);
    race.shown();
    const GameHarness& h = race.h;
    EXPECT_EQ(h.colourAt(1, 1), 6 + 16); // blinking yellow title
    EXPECT_EQ(h.colourAt(2, 1), 7);
    EXPECT_EQ(h.colourAt(3, 3), 2);
    EXPECT_EQ(h.colourAt(4, 3), 5);
    EXPECT_EQ(h.colourAt(5, 3), 3);
    EXPECT_EQ(h.colourAt(15, 1), 7 + 16);
    EXPECT_EQ(h.colourAt(17, 3), 5); // ranking line of player 2
    EXPECT_EQ(h.colourAt(18, 7), 5); // and its place word

    Race steady(1, 0);
    steady.h.ctx.state.blinkOff = 1;
    steady.shown();
    EXPECT_EQ(steady.h.colourAt(1, 1), 3 + 8); // reverse instead of blinking
}

} // namespace
} // namespace zelkora::testing
