// The pages after the original rules page: the rules of the game being
// played, each page whole in the full-screen window, in both languages.
#include "support/chart_race.h"
#include "display/title_screens.h"
#include "platform/text/catalog.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelkora::testing {
namespace {

// The games of the menu, 1 to 5, and what their pages explain.
struct Game {
    int choice;
    int ruleLevel;
    int course;
    std::vector<std::string> titles;
    const char* thisGame; // the line of the game's own figures
    const char* targets;  // the line of the course's targets, or nothing
};

const std::vector<Game>& games() {
    static const std::vector<Game> all = {
        {1,
         1,
         1,
         {"カードと進み方", "ターンと得点", "チャートの見かた"},
         "このゲーム：トレーニングルール　25ターン　ゴールは位置 500",
         nullptr},
        {2,
         2,
         1,
         {"カードと進み方", "ターンと得点", "ターゲットの取り方", "チャートの見かた"},
         "このゲーム：初級ルール　25ターン　ゴールは位置 500",
         "  T:18 A:69 R:194 G:311 E:414 T:469"},
        {3,
         2,
         2,
         {"カードと進み方", "ターンと得点", "ターゲットの取り方", "チャートの見かた"},
         "このゲーム：初級ルール　50ターン　ゴールは位置 1000",
         "  P:184 E:194 R:222 F:414 E:594 C:694 T:720 ?:894"},
        {4,
         3,
         1,
         {"カードと進み方", "ターンと得点", "ターゲットの取り方", "エネルギーと耐久度",
          "レーザーの撃ち方", "チャートの見かた"},
         "このゲーム：上級ルール　25ターン　ゴールは位置 500",
         "  T:18 A:69 R:194 G:311 E:414 T:469"},
        {5,
         3,
         3,
         {"カードと進み方", "ターンと得点", "ターゲットの取り方", "エネルギーと耐久度",
          "レーザーの撃ち方", "チャートの見かた"},
         "このゲーム：上級ルール　4ターン　ゴールは位置 35",
         "  F:5 X:11 X:16"},
    };
    return all;
}

// A race of the game at turn 1 of three players, in the language given.
void setUp(GameHarness& h, const Game& game, const char* language = "ja") {
    setUpRace(h.ctx, game.ruleLevel, game.course, 3);
    if (std::string(language) != "ja") h.ctx.catalog = Catalog::builtIn(language);
}

// The whole text of the pages, as UTF-8.
std::string pagesText(const std::vector<RulesPage>& pages) {
    std::string text;
    for (const RulesPage& page : pages) {
        text += utf8(page.title) + "\n";
        for (const Text& line : page.lines)
            text += utf8(line) + "\n";
    }
    return text;
}

constexpr int windowRows = 22, windowWidth = 76;

// A line of the full-screen window as the screen shows it, inside the
// window's frame (drawn in black).
std::string framed(const std::string& utf8Line) {
    const std::size_t columns = sj(utf8Line).size();
    return "| " + utf8Line + std::string(windowWidth - columns, ' ') + " |";
}

// The screen at every key the rules wait for, the original page first.
std::vector<std::string> screensOfTheRules(GameHarness& h) {
    std::vector<std::string> screens;
    for (int i = 0; i < 20; ++i)
        h.keys.check([&] { screens.push_back(h.screenText()); }).press();
    showRules(h.ctx);
    return screens;
}

TEST(RulesPages, EachGameHasTheRulesOfItsOwnAfterTheOriginalPage) {
    for (const Game& game : games()) {
        SCOPED_TRACE("game " + std::to_string(game.choice));
        GameHarness h;
        setUp(h, game);
        const std::vector<RulesPage> pages = rulesPages(h.ctx);
        ASSERT_EQ(pages.size(), game.titles.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(utf8(pages[i].title), "ルールの説明 " + std::to_string(i + 1) + "/" +
                                                std::to_string(pages.size()) + "　" +
                                                game.titles[i]);
        const std::string text = pagesText(pages);
        EXPECT_NE(text.find(std::string(game.thisGame) + "\n"), std::string::npos) << text;
        if (game.targets) {
            EXPECT_NE(text.find(std::string(game.targets) + "\n"), std::string::npos) << text;
        }
        // The advanced rules only in the advanced games, the targets from the
        // beginner game on.
        for (const char* word : {"レーザー", "エネルギー", "耐久度", "攻撃", "ダメージ"})
            EXPECT_EQ(text.find(word) != std::string::npos, game.ruleLevel == 3) << word;
        EXPECT_EQ(text.find("ターゲット") != std::string::npos, game.ruleLevel >= 2);

        const std::vector<std::string> screens = screensOfTheRules(h);
        ASSERT_EQ(screens.size(), 1 + pages.size()) << "the original page, then one key a page";
        EXPECT_EQ(screens[0].find("ぴりらか　ゼルコラ　　ルールの説明(V0.59C-O)"), 0u);
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_NE(screens[i + 1].find("| " + utf8(pages[i].title)), std::string::npos)
                << screens[i + 1];
        EXPECT_EQ(h.ctx.machine.screen.colour(), 7);
    }
}

TEST(RulesPages, TheFiguresAreTheGamesOwn) {
    GameHarness h;
    setUp(h, games()[4]);
    const std::string text = pagesText(rulesPages(h.ctx));
    for (const char* line : {
             // the energy of the test course's four turns
             "エネルギー：はじめは40（ターン数×10）。休み以外では回復しません",
             "耐久度：はじめは100で、それより上にはなりません",
             "そのときのスピードが10以下なら取れて、得点が100点ふえます",
             "位置点＝500×位置÷ゴール（ゴールで500点、０より後ろはマイナス）",
             "ゴールを過ぎると、位置点＝250－250×（位置－ゴール）÷ゴール",
             // the chance to hit as the game reckons it, distance by distance
             "  0-14:100%  15-25:71%  26-34:58%  35-45:50%  46-54:45%",
             "  55-65:41%  66-74:38%  75-85:35%  86-94:33%  95-105:32%",
         })
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << "every figure filled in:\n" << text;
}

// Each page stands whole in the window, in both languages: every line on a
// row of its own inside the frame, the rows under it blank down to the page
// marker, or to HITANY on the last page.
TEST(RulesPages, EveryPageFitsTheWindowInBothLanguages) {
    for (const char* language : {"ja", "en"})
        for (const Game& game : games()) {
            SCOPED_TRACE(std::string(language) + ", game " + std::to_string(game.choice));
            GameHarness h;
            setUp(h, game, language);
            const std::vector<RulesPage> pages = rulesPages(h.ctx);
            for (const RulesPage& page : pages) {
                // The last row of the window is left to the marker.
                ASSERT_LE(1 + page.lines.size(), windowRows - 1u) << utf8(page.title);
                for (const Text& line : page.lines)
                    ASSERT_LE(line.size(), windowWidth - 1u) << utf8(line);
            }
            const std::vector<std::string> screens = screensOfTheRules(h);
            ASSERT_EQ(screens.size(), 1 + pages.size());
            for (std::size_t p = 0; p < pages.size(); ++p) {
                std::vector<std::string> rows = {utf8(pages[p].title)};
                for (const Text& line : pages[p].lines)
                    rows.push_back(utf8(line));
                const bool last = p + 1 == pages.size();
                if (last) rows.push_back("HITANY");
                rows.resize(windowRows);
                if (!last) rows.back() = std::string(windowWidth - 2, ' ') + "▼";
                std::string wanted = "+-" + std::string(2 * 38, '-') + "-+\n";
                for (const std::string& row : rows)
                    wanted += framed(row) + "\n";
                wanted += "+-" + std::string(2 * 38, '-') + "-+\n";
                EXPECT_EQ(screens[p + 1], wanted) << "page " << p + 1;
            }
        }
}

// A Ctrl+C at a page marker asks inside the window as at every full window:
// answered "no", the page is as it was and the key is still awaited; "Y"
// ends the game.
TEST(RulesPages, ACtrlCAtAPageMarkerAsksInsideTheWindow) {
    const std::string question = "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)";
    auto run = [&](int interruptAt, const char* answer, bool& ended) {
        GameHarness h;
        setUp(h, games()[3]);
        const std::size_t waits = 1 + rulesPages(h.ctx).size();
        std::vector<std::string> screens;
        for (std::size_t i = 0; i < waits; ++i) {
            if (static_cast<int>(i) == interruptAt) {
                h.keys.interrupt()
                    .check([&] {
                        EXPECT_EQ(h.row(2), framed(question + "?")) << h.screenText();
                        EXPECT_EQ(h.row(3), framed("")) << "a blank page";
                    })
                    .type(answer);
            }
            h.keys.check([&] { screens.push_back(h.screenText()); }).press();
        }
        ended = endOf([&] { showRules(h.ctx); }).has_value();
        return screens;
    };
    bool ended = false;
    const std::vector<std::string> plain = run(-1, "", ended);
    ASSERT_FALSE(ended);
    for (int at : {0, 1}) {
        SCOPED_TRACE(at == 0 ? "under the original page" : "on a page of the rules");
        EXPECT_EQ(run(at, "n", ended), plain);
        EXPECT_FALSE(ended);
        const std::vector<std::string> stopped = run(at, "Y", ended);
        EXPECT_TRUE(ended);
        EXPECT_EQ(stopped.size(), static_cast<std::size_t>(at)) << "no page after the stop";
    }
}

} // namespace
} // namespace zelkora::testing
