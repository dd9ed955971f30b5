#include "support/chart_race.h"
#include "display/title_screens.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

TEST(TitleScreens, TitleLinesColoursAndVersion) {
    for (int blinkOff : {0, 1}) {
        GameHarness h;
        h.ctx.state.blinkOff = static_cast<Int>(blinkOff);
        h.keys.check([&] {
            EXPECT_EQ(h.row(6), "          ゴール寸前でとめる「寸止め」ゲーム");
            EXPECT_EQ(h.colourAt(6, 11), blinkOff ? 11 : 27);
            EXPECT_EQ(h.row(8), " ぴ り ら か ゼ ル コ ラ  Ｖｅｒ．０．５９Ｏ(ｵｰ)");
            EXPECT_EQ(h.colourAt(8, 2), 4);
            EXPECT_EQ(h.colourAt(8, 14), blinkOff ? 12 : 28);
            EXPECT_EQ(h.colourAt(8, 27), 7);
            EXPECT_EQ(h.row(10), "(ｹﾞｰﾑ中断は、[CTRL]+[C]です。[STOP]ｷｰでは中断できません)");
            EXPECT_EQ(h.row(12), std::string(30, ' ') + "HITANY");
        });
        h.keys.press();
        showTitle(h.ctx);
        EXPECT_EQ(h.ctx.state.versionText, "0.59O");
        EXPECT_EQ(h.keys.pending(), 0u);
    }
}

// The original page, row by row: its lines and the colour they are in (the
// title's colour goes on to the lines under it); the page marker that leads
// on to the rules of the game stands under it, where the full-screen window
// shows its own.
TEST(TitleScreens, TheRulesScreenIsTheOriginalPageWithAPageMarkerUnderIt) {
    struct Row {
        const char* text;
        int colour; // of the whole text; 0 for a blank row
    };
    const Row original[] = {
        {"ぴりらか　ゼルコラ　　ルールの説明(V0.59C-O)", 3},
        {"", 0},
        {"最終ターンの時点でゴールの（手前で）近いほうが 勝ちです", 3},
        {"", 0},
        {"ただし", 3},
        {"中級以上ルール", 3},
        {"・（ターゲットモードで）途中でターゲットを取った場合", 3},
        {"", 0},
        {"上級ルール", 3},
        {"・レーザー攻撃した（された）場合", 3},
        {"それぞれポイントが、加算（減算）されるため、順位が変わることも", 3},
        {"あります", 3},
        {"", 0},
        {"カード選択の画面で、 S[ﾘﾀｰﾝ] とすると、現在の得点の内訳を", 23},
        {"確認することができます", 23},
        {"HITANY", 7},
    };
    for (int blinkOff : {0, 1}) {
        SCOPED_TRACE(blinkOff ? "no blinking" : "blinking");
        GameHarness h;
        setUpRace(h.ctx, 3, 1, 3);
        h.ctx.state.blinkOff = static_cast<Int>(blinkOff);
        bool shown = false;
        h.keys.check([&] {
            shown = true;
            int r = 1;
            for (const Row& row : original) {
                EXPECT_EQ(h.row(r), row.text) << "row " << r;
                const int wanted = row.colour == 23 && blinkOff ? 15 : row.colour;
                for (int c = 1; c <= static_cast<int>(sj(row.text).size()); ++c)
                    EXPECT_EQ(h.colourAt(r, c), wanted) << "row " << r << ", column " << c;
                ++r;
            }
            for (; r <= TextScreen::rows; ++r)
                EXPECT_EQ(h.row(r), r == 23 ? std::string(76, ' ') + "▼" : "") << "row " << r;
        });
        h.keys.press(1 + static_cast<int>(rulesPages(h.ctx).size()));
        showRules(h.ctx);
        EXPECT_TRUE(shown);
        EXPECT_EQ(h.keys.pending(), 0u) << "the original page and each page of the rules";
        EXPECT_EQ(h.ctx.machine.screen.colour(), 7);
    }
}

TEST(TitleScreens, CommandLineHelpEndsTheProgram) {
    GameHarness h;
    h.keys.check([&] {
        EXPECT_EQ(h.row(1), "ぴりらかゼルコラＶer.0.59O　☆コマンドラインヘルプ☆");
        EXPECT_EQ(h.row(3), "ZELKORA [ ,-,/]ｵﾌﾟｼｮﾝ指定");
        EXPECT_EQ(h.row(12), "　　ROKONA .CHDをプレーヤー３として");
        EXPECT_EQ(h.row(17), " HITANY");
    });
    h.keys.press();
    bool ended = false;
    try {
        showCommandLineHelp(h.ctx);
    } catch (const ProgramEnd& end) {
        ended = end.exitStatus == 0 && end.errorNumber == 0;
    }
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace zelkora::testing
