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

TEST(TitleScreens, RulesScreen) {
    GameHarness h;
    h.keys.check([&] {
        EXPECT_EQ(h.row(1), "ぴりらか　ゼルコラ　　ルールの説明(V0.59C-O)");
        EXPECT_EQ(h.colourAt(1, 1), 3);
        EXPECT_EQ(h.row(3), "最終ターンの時点でゴールの（手前で）近いほうが 勝ちです");
        EXPECT_EQ(h.row(12), "あります");
        EXPECT_EQ(h.row(14), "カード選択の画面で、 S[ﾘﾀｰﾝ] とすると、現在の得点の内訳を");
        EXPECT_EQ(h.colourAt(14, 1), 23);
        EXPECT_EQ(h.row(15), "確認することができます");
        EXPECT_EQ(h.row(16), "HITANY");
        EXPECT_EQ(h.colourAt(16, 1), 7);
    });
    h.keys.press();
    showRules(h.ctx);
    EXPECT_EQ(h.ctx.machine.screen.colour(), 7);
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
