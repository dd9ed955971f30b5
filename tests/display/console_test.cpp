#include "display/console.h"
#include "platform/text/text_encoding.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora::testing {
namespace {

struct NumberCase {
    const char* typed;
    int value;
};

TEST(Console, NumberPromptRoundsAndDefaults) {
    const NumberCase cases[] = {
        {"", 0},      {"  ", 0},  {"3", 3},   {" 3 ", 3},       {"2.5", 2},         {"3.5", 4},
        {"-2.5", -2}, {"2.6", 3}, {"-1", -1}, {"32767", 32767}, {"-32768", -32768},
    };
    for (const NumberCase& c : cases) {
        GameHarness h;
        h.keys.type(c.typed);
        EXPECT_EQ(inputNumber(h.ctx), c.value) << c.typed;
    }
}

TEST(Console, NumberPromptAsksAgainForWhatIsNotANumberInRange) {
    GameHarness h;
    h.keys.type("X").type("40000").type("-32769").type("7");
    EXPECT_EQ(inputNumber(h.ctx), 7);
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_EQ(h.row(1), "? X");
    EXPECT_EQ(h.row(4), "? 7");
}

TEST(Console, TextPromptTrimsAndEchoes) {
    GameHarness h;
    printText(h.ctx, "名前"_sj.cp932());
    h.keys.type("  ぺるね ");
    EXPECT_EQ(inputText(h.ctx), sj("ぺるね"));
    EXPECT_EQ(h.row(1), "名前?   ぺるね");
    EXPECT_EQ(h.ctx.machine.screen.cursorRow(), 2);
}

TEST(Console, BackspaceRemovesWholeCharacters) {
    GameHarness h;
    h.keys.key(Key::character(sj("あ"))).key(Key::character("b"));
    h.keys.key(Key::of(Key::Kind::Backspace)).key(Key::of(Key::Kind::Backspace));
    h.keys.key(Key::character("c")).key(Key::of(Key::Kind::Cursor)).enter();
    EXPECT_EQ(inputText(h.ctx), "c");
    EXPECT_EQ(h.row(1), "? c");
}

// Every key ends a key wait, a character the game cannot hold too; each wait
// takes exactly one key.
TEST(Console, WaitForKeyTakesAnyKey) {
    using K = Key::Kind;
    GameHarness h;
    const Key keys[] = {Key::of(K::Function), Key::of(K::Cursor),    Key::of(K::Escape),
                        Key::of(K::Refused),  Key::of(K::Backspace), Key::of(K::Enter),
                        Key::of(K::Other),    Key::character("x")};
    for (const Key& key : keys)
        h.keys.key(key);
    for (std::size_t left = std::size(keys); left > 0; --left) {
        EXPECT_EQ(h.keys.pending(), left);
        waitForKey(h.ctx);
    }
    EXPECT_EQ(h.keys.pending(), 0u);
    EXPECT_GE(h.keys.presents, 1) << "the screen is shown before the wait";
}

struct TypedAheadCase {
    const char* name;
    std::vector<Key> ahead;
    bool interrupted;
};

// Keys typed before a key wait are dropped, so the wait takes the next key
// typed; a Ctrl+C among them is still answered.
TEST(Console, WaitForKeyDiscardsKeysTypedAhead) {
    const Key x = Key::character("x");
    const TypedAheadCase cases[] = {
        {"nothing typed ahead", {}, false},
        {"characters", {x, x, Key::character(sj("あ"))}, false},
        {"Enter and a function key",
         {Key::of(Key::Kind::Enter), Key::of(Key::Kind::Function)},
         false},
        {"a Ctrl+C among them", {x, Key::of(Key::Kind::Interrupt), x}, true},
        {"thirty", std::vector<Key>(30, x), false},
    };
    for (const TypedAheadCase& c : cases) {
        GameHarness h;
        h.ctx.interruptHandler = [](Context& ctx) { printText(ctx, "interrupted"); };
        for (const Key& k : c.ahead)
            h.keys.typeAhead(k);
        h.keys.key(Key::character("y"));
        waitForKey(h.ctx);
        EXPECT_EQ(h.keys.typedAhead(), 0u) << c.name;
        EXPECT_EQ(h.keys.pending(), 0u) << c.name << ": the wait took the key typed after it";
        EXPECT_EQ(h.row(1), c.interrupted ? "interrupted" : "") << c.name;
    }
}

// A request to end (SIGTERM) typed ahead among keys is not dropped with them.
TEST(Console, WaitForKeyKeepsAnEndAmongKeysTypedAhead) {
    GameHarness h;
    h.keys.typeAhead(Key::character("x"))
        .typeAhead(Key::of(Key::Kind::Interrupt))
        .typeAhead(Key::end(143))
        .typeAhead(Key::character("x"));
    h.keys.key(Key::character("y"));
    auto end = endOf([&] { waitForKey(h.ctx); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exitStatus, 143);
}

// At most thirty are dropped: the wait takes the thirty-first.
TEST(Console, WaitForKeyDiscardsThirtyKeysAtMost) {
    GameHarness h;
    for (int i = 0; i < 31; ++i)
        h.keys.typeAhead(Key::character("x"));
    h.keys.key(Key::character("y"));
    waitForKey(h.ctx);
    EXPECT_EQ(h.keys.typedAhead(), 0u);
    EXPECT_EQ(h.keys.pending(), 1u) << "the key typed after the wait is still to come";
}

// A line is typed on from what was typed ahead; only key waits discard.
TEST(Console, LineInputKeepsKeysTypedAhead) {
    GameHarness h;
    h.keys.typeAhead(Key::character("4"));
    h.keys.type("2");
    EXPECT_EQ(inputNumber(h.ctx), 42);
}

// A line holds only typed characters: the keys that end a key wait leave
// neither text nor a mark in it.
TEST(Console, ALinePromptTakesOnlyTypedCharacters) {
    using K = Key::Kind;
    GameHarness h;
    h.keys.key(Key::character("1")).key(Key::of(K::Refused)).key(Key::of(K::Function));
    h.keys.key(Key::of(K::Cursor)).key(Key::of(K::Escape)).key(Key::character("2")).enter();
    EXPECT_EQ(inputNumber(h.ctx), 12);
    EXPECT_EQ(h.row(1), "? 12");
}

TEST(Console, BlinkAndReverseColours) {
    GameHarness h;
    EXPECT_EQ(blinkColour(h.ctx, 3), 19);
    EXPECT_EQ(reverseColour(h.ctx, blinkColour(h.ctx, 3)), 27);
    EXPECT_EQ(reverseColour(h.ctx, blinkColour(h.ctx, 4)), 28);
    EXPECT_EQ(reverseColour(h.ctx, 2), 10);
    h.ctx.state.blinkOff = 1;
    EXPECT_EQ(blinkColour(h.ctx, 3), 11);
    EXPECT_EQ(blinkColour(h.ctx, 7), 15);
    EXPECT_EQ(reverseColour(h.ctx, blinkColour(h.ctx, 3)), 11);
    EXPECT_EQ(reverseColour(h.ctx, blinkColour(h.ctx, 4)), 12);
}

TEST(Console, CardColours) {
    GameHarness h;
    auto& hand = h.ctx.state.players[1].hand;
    hand[1] = Card{"S", -10};
    hand[2] = Card{"S", 0};
    hand[3] = Card{"L", 0};
    hand[4] = Card{"S", 5};
    EXPECT_EQ(cardColour(h.ctx, 1, 1), 6);
    EXPECT_EQ(cardColour(h.ctx, 1, 2), 3);
    EXPECT_EQ(cardColour(h.ctx, 1, 3), 4);
    EXPECT_EQ(cardColour(h.ctx, 1, 4), 2);
}

TEST(Console, ClearingTextLeavesGraphicsAndTheOtherWayRound) {
    GameHarness h;
    printText(h.ctx, "A");
    drawPoint(h.ctx, 5, 5, 2);
    clearTextScreen(h.ctx);
    EXPECT_EQ(h.pixel(5, 5), 2);
    printText(h.ctx, "A");
    clearGraphics(h.ctx);
    EXPECT_EQ(h.row(1), "A");
    EXPECT_EQ(h.pixel(5, 5), 0);
}

} // namespace
} // namespace zelkora::testing
