#include "session/game_selection.h"

#include "display/console.h"
#include "display/text_format.h"
#include "platform/text_encoding.h"
#include "session/command_line.h"
#include "session/errors.h"
#include "state/courses.h"

#include <array>

namespace zelkora {
namespace {

struct MenuEntry {
    const char* title;
    const char* rules;
};

// Choice 5 is accepted but not listed: it has no texts.
constexpr std::array<MenuEntry, 5> menuEntries{{
    {"はじめてのあなたに", "　ルール／トレーニングルール　（加減速のみ）　ターン／２５"},
    {"ちょっと上をめざしたいあなたに",
     "　ルール／初級ルール　（加減速＋ターゲット）　ターン／２５"},
    {"耐久レース（２の耐久コース版）",
     "　ルール／初級ルール　（加減速＋ターゲット）　ターン／５０"},
    {"上級レース（１～２（３）をマスターしたらどうぞ）",
     "　ルール／上級ルール　（加減速＋ターゲット＋レーザー）ターン／２５"},
    {"", ""},
}};

std::string menuTitle(int choice) {
    return utf8ToCp932(menuEntries[static_cast<std::size_t>(choice - 1)].title).value();
}

std::string menuRules(int choice) {
    return utf8ToCp932(menuEntries[static_cast<std::size_t>(choice - 1)].rules).value();
}

void askQuit(Context& ctx) {
    printLine(ctx, "ほんとうにゼルコラを終わりますか？([Y]/N)"_sj);
    std::string answer = toUpperAscii(inputText(ctx));
    if (answer == "Y" || answer.empty()) endProgram(ctx);
    clearScreen(ctx);
    ctx.state.menuChoice = 0;
}

void chooseGame(Context& ctx) {
    GameState& g = ctx.state;
    clearTextScreen(ctx);
    g.menuChoice = 0;
    printLine(ctx);
    printLine(ctx);
    printLine(ctx);
    while (g.menuChoice <= 0 || (g.menuChoice > 5 && g.menuChoice != 9)) {
        printLine(ctx, "ゲームを選んでください(^^)"_sj);
        for (int i = 1; i <= 4; ++i) {
            printLine(ctx, "  " + std::to_string(i) + ":" + menuTitle(i));
            printLine(ctx, "      " + menuRules(i));
            printLine(ctx);
        }
        printLine(ctx, "  9:「ゼルコラ」終了"_sj);
        printText(ctx, "(1-4,9)");
        g.menuChoice = inputNumber(ctx);
        if (g.menuChoice == 9) askQuit(ctx);
    }
    g.seriesLength = 1;
    GameChoice choice = gameChoice(g.menuChoice);
    g.rules.ruleLevel = static_cast<Int>(choice.ruleLevel);
    g.rules.course = static_cast<Int>(choice.course);
    g.seriesIndex = 1;
}

void announceCourse(Context& ctx) {
    clearTextScreen(ctx);
    printLine(ctx, "コースは、 "_sj);
    setColour(ctx, blinkColour(ctx, 7));
    printLine(ctx, "  " + menuTitle(ctx.state.menuChoice));
    setDefaultColour(ctx);
    printLine(ctx, " になりました"_sj);
    printLine(ctx);
    printLine(ctx);
}

void showSetup(Context& ctx) {
    GameState& g = ctx.state;
    printLine(ctx, "☆ﾐ 設定項目についての情報 ☆ﾐ"_sj);
    printLine(ctx);
    printText(ctx, "参加人数は"_sj);
    setColour(ctx, blinkColour(ctx, 7));
    printText(ctx, " " + std::to_string(g.playerCount) + " ");
    setDefaultColour(ctx);
    printLine(ctx, "人です"_sj);
    printLine(ctx);
    printLine(ctx, "プレーヤー情報"_sj);
    for (int p = 1; p <= g.playerCount; ++p) {
        const PlayerRecord& player = g.players[p];
        printLine(ctx, toFullWidth(formatNumber(p, 1)) + "／"_sj + padText(player.name, 16) +
                           "／"_sj +
                           (player.kind == "COM" ? "コンピュータプレーヤー"_sj : "人間"_sj));
    }
    printLine(ctx);
    printLine(ctx, " これでよろしいですか？ "_sj);
    setColour(ctx, blinkColour(ctx, 7));
    printText(ctx, "   Yes:[RET]");
    setDefaultColour(ctx);
    printLine(ctx, " or 0");
    printText(ctx, "   No:1");
}

// One round of the setup menu; false once the setup is accepted.
bool changeSetup(Context& ctx) {
    showSetup(ctx);
    if (inputNumber(ctx) == 0) return false;
    printLine(ctx, "何を変更しますか？"_sj);
    printLine(ctx, "  1.参加人数"_sj);
    printLine(ctx, "  2.プレーヤーの名前"_sj);
    printLine(ctx, "  3.プレーヤー属性（コンピュータ／人間）"_sj);
    printText(ctx, "  0.or[RET].終了"_sj);
    switch (inputNumber(ctx)) {
    case 1:
        ctx.state.playerCount = 0;
        askPlayerCount(ctx);
        break;
    case 2:
        changeName(ctx, askWhichPlayer(ctx));
        break;
    case 3:
        changeKind(ctx, askWhichPlayer(ctx));
        break;
    default:
        break;
    }
    clearTextScreen(ctx);
    return true;
}

} // namespace

void selectGame(Context& ctx) {
    GameState& g = ctx.state;
    chooseGame(ctx);
    announceCourse(ctx);
    applyCommandLine(ctx);
    if (g.playerCount <= 0) g.playerCount = 3;
    while (changeSetup(ctx)) {}
    for (int p = 1; p <= g.playerCount; ++p)
        if (g.players[p].shortName.empty()) g.players[p].shortName = g.players[p].name.substr(0, 8);
}

void askPlayerCount(Context& ctx) {
    int n = 0;
    while (n <= 0 || n > 3) {
        printLine(ctx, "プレーヤー人数を決めてください"_sj);
        printText(ctx, "(1- 3)");
        n = inputNumber(ctx);
    }
    ctx.state.playerCount = static_cast<Int>(n);
}

int askWhichPlayer(Context& ctx) {
    int w = 0;
    while (w <= 0 || w > ctx.state.playerCount) {
        printLine(ctx);
        printText(ctx, "だれを？(1-"_sj + formatNumber(ctx.state.playerCount) + ")");
        w = inputNumber(ctx);
    }
    return w;
}

void changeName(Context& ctx, int player) {
    PlayerRecord& p = ctx.state.players[player];
    int answer = 9;
    while (answer != 0) {
        printLine(ctx, "現在の名前 "_sj + p.name);
        printLine(ctx, "変更したい名前を入力してください"_sj);
        printText(ctx, "　[ﾘﾀｰﾝのみ:変更せずにそのまま]"_sj);
        std::string entry = inputText(ctx);
        if (!entry.empty()) p.name = entry.substr(0, 16);
        printText(ctx,
                  "　「"_sj + p.name + "」"_sj + "よろしいですか？ Yes:0 or [RET] / No:1 (0-1)"_sj);
        answer = inputNumber(ctx);
    }
}

void changeKind(Context& ctx, int player) {
    PlayerRecord& p = ctx.state.players[player];
    printLine(ctx, "プレーヤー"_sj + " " + std::to_string(player) + " " + "は、現在"_sj);
    printLine(ctx, p.kind != "COM" ? "人間"_sj : "コンピュータ"_sj);
    printLine(ctx, "のプレーヤーです"_sj);
    printLine(ctx);
    printLine(ctx, "変更しますか？"_sj);
    printLine(ctx);
    int answer = -1;
    while (answer < 0 || answer > 2) {
        printLine(ctx, "1:人間"_sj);
        printLine(ctx, "2:コンピュータ"_sj);
        printText(ctx, "　[ﾘﾀｰﾝのみ or 0]:変更せずにそのまま]"_sj);
        answer = inputNumber(ctx);
        if (answer == 1)
            p.kind = "MAN";
        else if (answer == 2)
            p.kind = "COM";
    }
}

} // namespace zelkora
