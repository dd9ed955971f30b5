#include "display/title_screens.h"

#include "display/console.h"
#include "platform/text_encoding.h"

#include <string>

namespace zelkora {

void showTitle(Context& ctx) {
    clearScreen(ctx);
    locate(ctx, 6, 11);
    setColour(ctx, reverseColour(ctx, blinkColour(ctx, 3)));
    printLine(ctx, "ゴール寸前でとめる「寸止め」ゲーム"_sj);
    printLine(ctx);
    setColour(ctx, 4);
    printText(ctx, " ぴ り ら か "_sj);
    setColour(ctx, reverseColour(ctx, blinkColour(ctx, 4)));
    printText(ctx, "ゼ ル コ ラ "_sj);
    ctx.state.versionText = "0.59O";
    setColour(ctx, 7);
    printLine(ctx, " Ｖｅｒ．０．５９Ｏ(ｵｰ)"_sj);
    printLine(ctx);
    setColour(ctx, 7);
    printLine(ctx, "(ｹﾞｰﾑ中断は、[CTRL]+[C]です。[STOP]ｷｰでは中断できません)"_sj);
    printLine(ctx);
    setDefaultColour(ctx);
    printLine(ctx, std::string(30, ' ') + "HITANY");
    waitForKey(ctx);
}

void showRules(Context& ctx) {
    clearScreen(ctx);
    setColour(ctx, 3);
    printLine(ctx, "ぴりらか　ゼルコラ　　ルールの説明(V0.59C-O)"_sj);
    for (const std::string& line : {
             ""_sj,
             "最終ターンの時点でゴールの（手前で）近いほうが 勝ちです"_sj,
             ""_sj,
             "ただし"_sj,
             "中級以上ルール"_sj,
             "・（ターゲットモードで）途中でターゲットを取った場合"_sj,
             ""_sj,
             "上級ルール"_sj,
             "・レーザー攻撃した（された）場合"_sj,
             "それぞれポイントが、加算（減算）されるため、順位が変わることも"_sj,
             "あります"_sj,
             ""_sj,
         })
        printLine(ctx, line);
    setColour(ctx, blinkColour(ctx, 7));
    printLine(ctx, "カード選択の画面で、 S[ﾘﾀｰﾝ] とすると、現在の得点の内訳を"_sj);
    printLine(ctx, "確認することができます"_sj);
    setColour(ctx, 7);
    printLine(ctx, "HITANY");
    waitForKey(ctx);
}

void showCommandLineHelp(Context& ctx) {
    clearScreen(ctx);
    for (const std::string& line : {
             "ぴりらかゼルコラＶer.0.59O　☆コマンドラインヘルプ☆"_sj,
             ""_sj,
             "ZELKORA [ ,-,/]ｵﾌﾟｼｮﾝ指定"_sj,
             "-?,-H このヘルプを表示"_sj,
             "（↓以下のオプションは複数指定可能）"_sj,
             "-1[-2,-3]xxxxx.CHD"_sj,
             "　／キャラ設定ファイルxxxxx.CHDを読んで起動（要.CHD）"_sj,
             "　［設定例］"_sj,
             "　ZELKORA.EXE -2PERUNEX.CHD -3ROKONA.CHD"_sj,
             "　→キャラデータ"_sj,
             "　　PERUNEX.CHDをプレーヤー２として"_sj,
             "　　ROKONA .CHDをプレーヤー３として"_sj,
             "　　読み込んでゲーム起動"_sj,
             ""_sj,
             "-B 点滅（ブリンク）表示の抑制"_sj,
             "-E ｴｺｰ コンピュータの考えるようすを表示します"_sj,
             " HITANY"_sj,
         })
        printLine(ctx, line);
    waitForKey(ctx);
    endProgram(ctx);
}

} // namespace zelkora
