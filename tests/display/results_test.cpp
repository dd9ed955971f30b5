#include "display/results.h"

#include "engine/new_game.h"
#include "session/game_log.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora::testing {
namespace {

using Lines = std::vector<std::string>;

// The text area of the full-screen window: rows 2-23, columns 3-78.
constexpr int firstRow = 2, lastRow = 23, firstColumn = 3, lastColumn = 78;

// The end of a race on the course TARGET (goal 500), turn 25, with the game
// log open. The score fields agree with the rules of scoring, so recomputing
// them changes nothing, and the scores fall from player 1 to player 3.
struct Race {
    explicit Race(int ruleLevel, int gameOver, int players = 3) {
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        backupOldLog(h.ctx);
        openLog(h.ctx);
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
    // Shows the screen (with `pages` key waits in all) and returns the text
    // lines of the window down to the key prompt; the log is kept in `log`.
    Lines shown(int pages = 1) {
        h.keys.press(pages);
        showResults(h.ctx);
        EXPECT_EQ(h.keys.waits, pages);
        closeLog(h.ctx);
        log = h.fileBytes("ZELKORA.LOG");
        Lines rows;
        for (int r = firstRow; r <= lastRow; ++r) {
            rows.push_back(windowText(r));
            if (rows.back() == "H I T  A N Y") break;
        }
        return rows;
    }
    // Row r of the window's text area as UTF-8, trailing blanks removed.
    std::string windowText(int r) const {
        std::string bytes;
        for (int c = firstColumn; c <= lastColumn; ++c)
            bytes.push_back(static_cast<char>(h.machine.screen.cell(r, c).byte));
        std::string text = utf8(bytes);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    GameHarness h;
    std::string log;
};

// The log holds every line of the screen but the key prompt, each in CP932
// with CR LF.
std::string logged(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += sj(line) + "\r\n";
    return bytes;
}

// Lines as the log holds them; on the screen trailing blanks do not show.
Lines onScreen(Lines lines) {
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back("H I T  A N Y");
    return lines;
}

void expectShownAndLogged(Race& race, const Lines& lines) {
    EXPECT_EQ(race.shown(), onScreen(lines));
    EXPECT_EQ(race.log, logged(lines));
}

const std::string player1 = "  PLAYER1 あなた" + std::string(10, ' '); // 16 bytes in Shift-JIS
const std::string player2 = "  PLAYER2 ぺるねちゃん" + std::string(4, ' ');
const std::string player3 = "  PLAYER3 ろこなちゃん" + std::string(4, ' ');

TEST(Results, TrainingInterim) {
    Race race(1, 0);
    expectShownAndLogged(race, {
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
                               });
}

TEST(Results, TrainingFinalSpeaksOnThePlaces) {
    Race race(1, 1);
    expectShownAndLogged(race, {
                                   "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆",
                                   " ",
                                   "［１．位置ポイント］",
                                   player1 + "    500/  500（← 位置  500/  500）",
                                   player2 + "    351/  500（← 位置  350/  500）",
                                   player3 + "    200/  500（← 位置  600/  500）[位置ｵｰﾊﾞｰ]",
                                   " ",
                                   " ",
                                   " ",
                                   "★★ 結果ランキング発表 ★★",
                                   "  RANK 1 PL.1         SCORE  500",
                                   "  RANK 2 PL.2ぺるね   SCORE  351",
                                   "      ぺるね「まぁまぁかな」",
                                   "  RANK 3 PL.3ろこな   SCORE  200",
                                   "      ろこな「負けちゃいましたワ(;_;)ｳﾙｳﾙ」",
                               });
    EXPECT_EQ(race.h.ctx.state.currentPlayer, 3);
}

TEST(Results, AdvancedFinal) {
    Race race(3, 1);
    expectShownAndLogged(
        race, {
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
              });
}

TEST(Results, AdvancedInterimHasSpacersAndNoSpeech) {
    Race race(3, 0);
    Lines rows = race.shown();
    ASSERT_EQ(rows.size(), 22u); // 21 lines and the key prompt fill the window
    for (std::size_t spacer : {1u, 6u, 11u, 16u})
        EXPECT_EQ(rows[spacer], "") << spacer;
    EXPECT_EQ(rows[17], "☆☆　現在のランキング　☆☆       (位置/ﾀｰｹﾞｯﾄ/ﾀﾞﾒｰｼﾞ攻/受)");
    EXPECT_EQ(rows[19], "  RANK 2 PL.2ぺるね   SCORE  315 = (  351+    0+    0-   36)");
    // The whole screen but the prompt goes to the log.
    EXPECT_EQ(onScreen(race.h.fileLines("ZELKORA.LOG")), rows);
}

TEST(Results, BeginnerFinalOfOnePlayer) {
    Race race(2, 1, 1);
    race.h.ctx.state.players[1].shortName = sj("わたし");
    race.h.ctx.state.players[1].speech[13] = sj("やった");
    expectShownAndLogged(race, {
                                   "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆",
                                   " ",
                                   "［１．位置ポイント］",
                                   player1 + "    500/  500（← 位置  500/  500）",
                                   " ",
                                   "［２．ターゲット取得ポイント］",
                                   "  PLAYER1/T+A.R.G.E+T. 2x 100=  200 ﾎﾟｲﾝﾄ",
                                   " ",
                                   " ",
                                   "★★ 結果ランキング発表 ★★       (位置/ﾀｰｹﾞｯﾄ)",
                                   "  RANK 1 PL.1わたし   SCORE  700 = (  500+  200)",
                                   "      わたし「やった」",
                               });
}

// A place line that wraps over three lines makes the final screen one line
// longer than the window: it pauses with its marker, and the prompt comes on
// a fresh page.
TEST(Results, ALongPlaceLineFillsThePage) {
    Race race(3, 1);
    std::string longWord;
    for (int i = 0; i < 80; ++i)
        longWord += "あ";
    race.h.ctx.state.players[2].speech[14] = sj(longWord);
    bool paused = false;
    race.h.keys
        .check([&] {
            paused = true;
            const std::string lastWord = "      ろこな「負けちゃいましたワ(;_;)ｳﾙｳﾙ」";
            EXPECT_EQ(race.windowText(lastRow).substr(0, lastWord.size()), lastWord);
            EXPECT_EQ(race.h.findInRow(lastRow, "▼"), lastColumn - 1);
        })
        .press(2);
    showResults(race.h.ctx);
    EXPECT_TRUE(paused);
    EXPECT_EQ(race.h.keys.pending(), 0u);
    EXPECT_EQ(race.windowText(firstRow), "H I T  A N Y");
    for (int r = firstRow + 1; r <= lastRow; ++r)
        EXPECT_EQ(race.windowText(r), "") << r;
    closeLog(race.h.ctx);
    const Lines log = race.h.fileLines("ZELKORA.LOG");
    ASSERT_EQ(log.size(), 20u);
    EXPECT_EQ(log[17], "      ぺるね「" + longWord + "」");
}

TEST(Results, ColoursOfTheLines) {
    Race race(3, 1);
    race.shown();
    const GameHarness& h = race.h;
    EXPECT_EQ(h.colourAt(2, 3), 6 + 16); // blinking yellow title
    EXPECT_EQ(h.colourAt(3, 3), 7);
    EXPECT_EQ(h.colourAt(4, 5), 2);
    EXPECT_EQ(h.colourAt(5, 5), 5);
    EXPECT_EQ(h.colourAt(6, 5), 3);
    EXPECT_EQ(h.colourAt(16, 3), 7 + 16);
    EXPECT_EQ(h.colourAt(18, 5), 5); // ranking line of player 2
    EXPECT_EQ(h.colourAt(19, 9), 5); // and its place word

    Race steady(1, 0);
    steady.h.ctx.state.blinkOff = 1;
    steady.shown();
    EXPECT_EQ(steady.h.colourAt(2, 3), 3 + 8); // reverse instead of blinking
}

} // namespace
} // namespace zelkora::testing
