#include "display/title_screens.h"

#include "display/console.h"
#include "platform/text/text_encoding.h"

#include <string>

namespace zelkora {

void showTitle(Context& ctx) {
    clearScreen(ctx);
    locate(ctx, 6, 11);
    setColour(ctx, reverseColour(ctx, blinkColour(ctx, 3)));
    printLine(ctx, tr(ctx, "ゴール寸前でとめる「寸止め」ゲーム"_sj));
    printLine(ctx);
    setColour(ctx, 4);
    printText(ctx, tr(ctx, " ぴ り ら か "_sj));
    setColour(ctx, reverseColour(ctx, blinkColour(ctx, 4)));
    printText(ctx, tr(ctx, "ゼ ル コ ラ "_sj));
    ctx.state.versionText = "0.59O";
    setColour(ctx, 7);
    printLine(ctx, tr(ctx, " Ｖｅｒ．０．５９Ｏ(ｵｰ)"_sj));
    printLine(ctx);
    setColour(ctx, 7);
    printLine(ctx, tr(ctx, "(ｹﾞｰﾑ中断は、[CTRL]+[C]です。[STOP]ｷｰでは中断できません)"_sj));
    printLine(ctx);
    setDefaultColour(ctx);
    printLine(ctx, std::string(30, ' ') + "HITANY");
    waitForKey(ctx);
}

void showRules(Context& ctx) {
    clearScreen(ctx);
    setColour(ctx, 3);
    printLine(ctx, tr(ctx, "ぴりらか　ゼルコラ　　ルールの説明(V0.59C-O)"_sj));
    for (const std::string& line : {
             tr(ctx, ""_sj),
             tr(ctx, "最終ターンの時点でゴールの（手前で）近いほうが 勝ちです"_sj),
             tr(ctx, ""_sj),
             tr(ctx, "ただし"_sj),
             tr(ctx, "中級以上ルール"_sj),
             tr(ctx, "・（ターゲットモードで）途中でターゲットを取った場合"_sj),
             tr(ctx, ""_sj),
             tr(ctx, "上級ルール"_sj),
             tr(ctx, "・レーザー攻撃した（された）場合"_sj),
             tr(ctx, "それぞれポイントが、加算（減算）されるため、順位が変わることも"_sj),
             tr(ctx, "あります"_sj),
             tr(ctx, ""_sj),
         })
        printLine(ctx, line);
    setColour(ctx, blinkColour(ctx, 7));
    printLine(ctx, tr(ctx, "カード選択の画面で、 S[ﾘﾀｰﾝ] とすると、現在の得点の内訳を"_sj));
    printLine(ctx, tr(ctx, "確認することができます"_sj));
    setColour(ctx, 7);
    printLine(ctx, "HITANY");
    showRulesPages(ctx);
}

void showCommandLineHelp(Context& ctx) {
    PagesAskedFor page(ctx);
    clearScreen(ctx);
    for (const std::string& line : {
             tr(ctx, "ぴりらかゼルコラＶer.0.59O　☆コマンドラインヘルプ☆"_sj),
             tr(ctx, ""_sj),
             tr(ctx, "ZELKORA [ ,-,/]ｵﾌﾟｼｮﾝ指定"_sj),
             tr(ctx, "-?,-H このヘルプを表示"_sj),
             tr(ctx, "（↓以下のオプションは複数指定可能）"_sj),
             tr(ctx, "-1[-2,-3]xxxxx.CHD"_sj),
             tr(ctx, "　／キャラ設定ファイルxxxxx.CHDを読んで起動（要.CHD）"_sj),
             tr(ctx, "　［設定例］"_sj),
             tr(ctx, "　ZELKORA.EXE -2PERUNEX.CHD -3ROKONA.CHD"_sj),
             tr(ctx, "　→キャラデータ"_sj),
             tr(ctx, "　　PERUNEX.CHDをプレーヤー２として"_sj),
             tr(ctx, "　　ROKONA .CHDをプレーヤー３として"_sj),
             tr(ctx, "　　読み込んでゲーム起動"_sj),
             tr(ctx, ""_sj),
             tr(ctx, "-B 点滅（ブリンク）表示の抑制"_sj),
             tr(ctx, "-E ｴｺｰ コンピュータの考えるようすを表示します"_sj),
             tr(ctx, " HITANY"_sj),
         })
        printLine(ctx, line);
    waitForKey(ctx);
    endProgram(ctx);
}

} // namespace zelkora
