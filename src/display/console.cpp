#include "display/console.h"

#include "display/text_format.h"
#include "platform/machine/memory_report.h"
#include "platform/text/text_encoding.h"
#include "state/rounding.h"

#include <cmath>

namespace zelkora {

void setColour(Context& ctx, Colour c) {
    ctx.machine.screen.setColour(c);
}

void setDefaultColour(Context& ctx) {
    setColour(ctx, ctx.state.textColour);
}

Colour blinkColour(const Context& ctx, Colour c) {
    if (ctx.state.blinkOff == 1) return reverseColour(ctx, c);
    return static_cast<Colour>(c <= 15 ? c + 16 : 0);
}

Colour reverseColour(const Context& ctx, Colour c) {
    int r = c;
    if (c % 15 < 8) r += 8;
    if (r >= 32) r %= 32;
    if (ctx.state.blinkOff == 1 && r >= 16) r %= 15;
    return static_cast<Colour>(r);
}

Colour cardColour(const Context& ctx, int player, int slot) {
    const Card& card = ctx.state.players[player].hand[slot];
    if (card.kind == "L") return ctx.state.laserCardColour;
    if (card.kind != "S") return 0;
    if (card.value > 0) return ctx.state.accelCardColour;
    return card.value == 0 ? ctx.state.zeroCardColour : ctx.state.decelCardColour;
}

void clearScreen(Context& ctx) {
    clearTextScreen(ctx);
    clearGraphics(ctx);
}

void clearGraphics(Context& ctx) {
    ctx.machine.plane.clear();
}

void clearTextScreen(Context& ctx) {
    ctx.machine.screen.clear();
}

void closeAllFiles(Context& ctx) {
    ctx.machine.files.closeAll();
}

void locate(Context& ctx, int row, int column) {
    ctx.machine.screen.locate(row, column);
}

void printText(Context& ctx, std::string_view text) {
    ctx.machine.screen.print(text);
}

void printLine(Context& ctx, std::string_view text) {
    ctx.machine.screen.print(text, true);
}

void nextPrintZone(Context& ctx) {
    ctx.machine.screen.nextPrintZone();
}

int cursorRow(const Context& ctx) {
    return ctx.machine.screen.cursorRow();
}

int cursorColumn(const Context& ctx) {
    return ctx.machine.screen.cursorColumn();
}

void flushKeys(Context& ctx) {
    constexpr int mostKeysDiscarded = 30;
    ctx.machine.discardPendingKeys(mostKeysDiscarded);
}

namespace {

// An end the front end asked for is taken before any question is asked.
void endIfRequested(Context& ctx) {
    if (auto status = ctx.machine.endRequest()) endProgram(ctx, *status);
}

} // namespace

void takeInterrupt(Context& ctx) {
    endIfRequested(ctx);
    while (ctx.machine.takeInterrupt()) {
        endIfRequested(ctx);
        if (ctx.interruptHandler) ctx.interruptHandler(ctx);
    }
}

void waitForKey(Context& ctx) {
    flushKeys(ctx);
    for (;;) {
        takeInterrupt(ctx);
        Key key = ctx.machine.waitKey();
        if (key.kind != Key::Kind::Interrupt) return;
    }
}

namespace {

// A line typed at the cursor; an interrupted line, too, leaves the cursor at
// the start of the next row, where the interruption question goes.
LineInput readPromptLine(Context& ctx, WaitKind kind) {
    LineInput line = ctx.machine.readLine(kind);
    if (line.interrupted) ctx.machine.screen.newLine();
    return line;
}

// One "? " and one line; a Ctrl+C in the line asks its question and then the
// same "? " again.
std::string promptLine(Context& ctx, WaitKind kind) {
    for (;;) {
        takeInterrupt(ctx);
        printText(ctx, "? ");
        LineInput line = readPromptLine(ctx, kind);
        if (!line.interrupted) return line.text;
    }
}

} // namespace

std::optional<std::string> inputLineOnce(Context& ctx, int lastColumn) {
    LineInput line = ctx.machine.readLine(WaitKind::Line, {}, lastColumn);
    if (!line.interrupted) return line.text;
    ctx.machine.screen.newLine();
    ctx.machine.takeInterrupt();
    endIfRequested(ctx);
    return std::nullopt;
}

std::optional<std::int16_t> numberEntry(std::string_view line) {
    if (trimBlanks(line).empty()) return 0;
    double value = 0;
    if (!parseNumber(line, value)) return std::nullopt;
    double whole = roundHalfEven(value);
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::int16_t inputNumber(Context& ctx) {
    for (;;)
        if (std::optional<std::int16_t> n = numberEntry(promptLine(ctx, WaitKind::Number)))
            return *n;
}

std::string inputText(Context& ctx) {
    return trimBlanks(promptLine(ctx, WaitKind::Line));
}

void drawLine(Context& ctx, int x1, int y1, int x2, int y2, Colour c, std::uint16_t pattern) {
    ctx.machine.plane.line(x1, y1, x2, y2, c & 7, pattern);
}

void drawBox(Context& ctx, int x1, int y1, int x2, int y2, Colour c) {
    ctx.machine.plane.box(x1, y1, x2, y2, c & 7);
}

void drawFilledBox(Context& ctx, int x1, int y1, int x2, int y2, Colour c) {
    ctx.machine.plane.filledBox(x1, y1, x2, y2, c & 7);
}

void drawCircle(Context& ctx, int cx, int cy, int radius, Colour c) {
    ctx.machine.plane.circle(cx, cy, radius, c & 7);
}

void drawPoint(Context& ctx, int x, int y, Colour c) {
    ctx.machine.plane.point(x, y, c & 7);
}

namespace {

void printMemoryLine(Context& ctx, std::string_view label, long long bytes) {
    printText(ctx, label);
    nextPrintZone(ctx);
    printLine(ctx, printedNumber(static_cast<long>(bytes)));
}

} // namespace

// The figures and the report come from the operating system itself: the
// game never starts a command interpreter.
void memoryTest(Context& ctx) {
    printLine(ctx, tr(ctx, "－－メモリテスト:M－－"_sj));
    printLine(ctx, tr(ctx, "＞いわゆる、隠しコマンドです。"_sj));
    printLine(ctx, tr(ctx, "＞ゲーム進行には影響がない……はずなので、気にしないでください(^^;"_sj));
    printLine(ctx);
    MemoryFigures figures = memoryFigures();
    printMemoryLine(ctx, tr(ctx, "文字列配列"_sj), figures.stringSpace);
    printMemoryLine(ctx, tr(ctx, "非文字列配列"_sj), figures.arraySpace);
    printMemoryLine(ctx, tr(ctx, "スタック"_sj), figures.stackSpace);
    printLine(ctx);
    printLine(ctx, tr(ctx, "空きメモリチェック 可能ならば、MEMコマンドを実行します"_sj));
    for (const std::string& line : memoryReportLines())
        printLine(ctx, line);
    printLine(ctx, " HIT ANY TO RETURN TO GAME^^");
    waitForKey(ctx);
    clearTextScreen(ctx);
}

} // namespace zelkora
