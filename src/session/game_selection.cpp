#include "session/game_selection.h"

#include "display/console.h"
#include "display/text_format.h"
#include "display/wording.h"
#include "platform/text/text_encoding.h"
#include "session/command_line.h"
#include "session/errors.h"
#include "state/courses.h"

namespace zelkora {
namespace {

// The menu's choice that ends the program, after the games.
constexpr int quitChoice = 9;

const std::string& menuTitle(const Context& ctx, int choice) {
    return tr(ctx, gameChoice(choice).title);
}

const std::string& menuRules(const Context& ctx, int choice) {
    return tr(ctx, gameChoice(choice).rules);
}

bool isGame(int choice) {
    return choice >= 1 && choice <= gameCount();
}

void askQuit(Context& ctx) {
    printLine(ctx, tr(ctx, "ほんとうにゼルコラを終わりますか？([Y]/N)"_sj));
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
    while (!isGame(g.menuChoice) && g.menuChoice != quitChoice) {
        printLine(ctx, tr(ctx, "ゲームを選んでください(^^)"_sj));
        for (int i = 1; i <= listedGameCount(); ++i) {
            printLine(ctx, "  " + std::to_string(i) + ":" + menuTitle(ctx, i));
            printLine(ctx, "      " + menuRules(ctx, i));
            printLine(ctx);
        }
        printLine(ctx, tr(ctx, "  9:「ゼルコラ」終了"_sj));
        printText(ctx, "(1-" + std::to_string(listedGameCount()) + "," +
                           std::to_string(quitChoice) + ")");
        g.menuChoice = inputNumber(ctx);
        if (g.menuChoice == quitChoice) askQuit(ctx);
    }
    g.seriesLength = 1;
    const GameChoice& choice = gameChoice(g.menuChoice);
    g.rules.ruleLevel = static_cast<Int>(choice.ruleLevel);
    g.rules.course = static_cast<Int>(choice.course);
    g.seriesIndex = 1;
}

void announceCourse(Context& ctx) {
    clearTextScreen(ctx);
    printLine(ctx, tr(ctx, "コースは、 "_sj));
    setColour(ctx, blinkColour(ctx, 7));
    printLine(ctx, "  " + menuTitle(ctx, ctx.state.menuChoice));
    setDefaultColour(ctx);
    printLine(ctx, tr(ctx, " になりました"_sj));
    printLine(ctx);
    printLine(ctx);
}

void showSetup(Context& ctx) {
    GameState& g = ctx.state;
    printLine(ctx, tr(ctx, "☆ﾐ 設定項目についての情報 ☆ﾐ"_sj));
    printLine(ctx);
    printText(ctx, tr(ctx, "参加人数は"_sj));
    setColour(ctx, blinkColour(ctx, 7));
    printText(ctx, " " + std::to_string(g.playerCount) + " ");
    setDefaultColour(ctx);
    printLine(ctx, tr(ctx, "人です"_sj));
    printLine(ctx);
    printLine(ctx, tr(ctx, "プレーヤー情報"_sj));
    for (int p = 1; p <= g.playerCount; ++p) {
        const PlayerRecord& player = g.players[p];
        printLine(ctx, numberAmongWords(ctx, p, 1) + tr(ctx, "／"_sj) + padText(player.name, 16) +
                           tr(ctx, "／"_sj) +
                           (isComputer(player) ? tr(ctx, "コンピュータプレーヤー"_sj)
                                               : tr(ctx, "人間"_sj)));
    }
    printLine(ctx);
    printLine(ctx, tr(ctx, " これでよろしいですか？ "_sj));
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
    printLine(ctx, tr(ctx, "何を変更しますか？"_sj));
    printLine(ctx, tr(ctx, "  1.参加人数"_sj));
    printLine(ctx, tr(ctx, "  2.プレーヤーの名前"_sj));
    printLine(ctx, tr(ctx, "  3.プレーヤー属性（コンピュータ／人間）"_sj));
    printText(ctx, tr(ctx, "  0.or[RET].終了"_sj));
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
        printLine(ctx, tr(ctx, "プレーヤー人数を決めてください"_sj));
        printText(ctx, "(1- 3)");
        n = inputNumber(ctx);
    }
    ctx.state.playerCount = static_cast<Int>(n);
}

int askWhichPlayer(Context& ctx) {
    int w = 0;
    while (w <= 0 || w > ctx.state.playerCount) {
        printLine(ctx);
        printText(ctx, tr(ctx, "だれを？(1-"_sj) + formatNumber(ctx.state.playerCount) + ")");
        w = inputNumber(ctx);
    }
    return w;
}

void changeName(Context& ctx, int player) {
    PlayerRecord& p = ctx.state.players[player];
    int answer = 9;
    while (answer != 0) {
        printLine(ctx, tr(ctx, "現在の名前 "_sj) + p.name);
        printLine(ctx, tr(ctx, "変更したい名前を入力してください"_sj));
        printText(ctx, tr(ctx, "　[ﾘﾀｰﾝのみ:変更せずにそのまま]"_sj));
        std::string entry = inputText(ctx);
        if (!entry.empty()) p.name = entry.substr(0, 16);
        printText(ctx, tr(ctx, "　「"_sj) + p.name + tr(ctx, "」"_sj) +
                           tr(ctx, "よろしいですか？ Yes:0 or [RET] / No:1 (0-1)"_sj));
        answer = inputNumber(ctx);
    }
}

void changeKind(Context& ctx, int player) {
    PlayerRecord& p = ctx.state.players[player];
    printLine(ctx, tr(ctx, "プレーヤー"_sj) + " " + std::to_string(player) + " " +
                       tr(ctx, "は、現在"_sj));
    printLine(ctx, !isComputer(p) ? tr(ctx, "人間"_sj) : tr(ctx, "コンピュータ"_sj));
    printLine(ctx, tr(ctx, "のプレーヤーです"_sj));
    printLine(ctx);
    printLine(ctx, tr(ctx, "変更しますか？"_sj));
    printLine(ctx);
    int answer = -1;
    while (answer < 0 || answer > 2) {
        printLine(ctx, tr(ctx, "1:人間"_sj));
        printLine(ctx, tr(ctx, "2:コンピュータ"_sj));
        printText(ctx, tr(ctx, "　[ﾘﾀｰﾝのみ or 0]:変更せずにそのまま]"_sj));
        answer = inputNumber(ctx);
        if (answer == 1)
            p.kind = playerKind::human;
        else if (answer == 2)
            p.kind = playerKind::computer;
    }
}

} // namespace zelkora
