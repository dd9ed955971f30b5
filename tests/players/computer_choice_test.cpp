#include "players/computer_choice.h"

#include "engine/new_game.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace zelkora::testing {
namespace {

using Hand = std::array<int, handSize>; // values; 99 marks a laser card

// A hand with exactly one card above 0 (slot 8) and one below 0 (slot 1):
// wishes 1 and 2 both give slot 8, wishes -1 and -2 slot 1.
constexpr Hand edgeHand{-5, 0, 0, 0, 0, 0, 0, 5};

struct Table {
    explicit Table(std::uint32_t seed = 12345) : h(seed) {
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        g().playerCount = 3;
        g().currentPlayer = 2;
        g().rules.turnCount = 25;
        g().rules.goal = 500;
    }
    GameState& g() { return h.ctx.state; }
    void hand(const Hand& values) {
        for (int slot = 1; slot <= handSize; ++slot) {
            int v = values[static_cast<std::size_t>(slot - 1)];
            g().players[g().currentPlayer].hand[slot] =
                v == 99 ? Card{"L", 0} : Card{"S", static_cast<Int>(v)};
        }
    }
    TurnRecord& now(int player) { return g().at(player, g().turn); }
    TurnRecord& before() { return g().at(g().currentPlayer, g().turn - 1); }

    // Decides with the reasoning shown and returns the thinking lines as
    // they stand on the screen.
    std::vector<std::string> decide() {
        g().showComputerThinking = 1;
        h.keys.press(20);
        chooseComputerCard(h.ctx);
        waits = h.keys.waits;
        std::vector<std::string> lines;
        for (int r = 1; r <= TextScreen::rows; ++r) {
            std::string row = h.row(r);
            std::size_t at = row.find("Ｅ ");
            if (at != std::string::npos) lines.push_back(row.substr(at));
        }
        return lines;
    }

    GameHarness h;
    int waits = 0;
};

std::vector<std::string> said(std::initializer_list<const char*> thoughts) {
    std::vector<std::string> lines;
    for (const char* t : thoughts)
        lines.push_back(std::string("Ｅ ぺ＞") + t);
    return lines;
}

struct SpeedCase {
    const char* what;
    int turn;
    int turnCount;
    float position; // of this turn
    float lastPosition, lastSpeed;
    int slot; // 0: any slot
    std::vector<std::string> thoughts;
};

TEST(ComputerChoice, SpeedCardByPhaseAndForecast) {
    const char* fast = "はじまったばかりだから、一番速いカードがいいな";
    const char* over1 = "位置がオーバーしたみたい";
    const char* over2 = "一番マイナスのすごい カードがいいな";
    const char* end = "もうすぐ終わりだな";
    const char* tooFast = "とばしすぎみたいだから、マイナスのカードがいいな";
    const char* tooSlow = "ゆっくりすぎたみたいだから、プラスのカードがいいな";
    const char* fits = "ちょうどいいみたいだし、てきとうでいいや";
    const std::vector<SpeedCase> cases{
        {"past the goal in turn 1", 1, 25, 500.5f, 0, 0, 1, said({over1, over2})},
        {"past the goal mid-race", 12, 25, 900, 800, 20, 1, said({over1, over2})},
        {"past the goal at the end", 25, 25, 501, 490, 11, 1, said({over1, over2})},
        {"on the goal is not past it", 1, 25, 500, 0, 0, 8, said({fast})},
        {"turn 1", 1, 25, 0, 0, 0, 8, said({fast})},
        {"last turn of the start", 5, 25, 50, 40, 10, 8, said({fast})},
        {"first turn of the middle", 6, 25, 60, 50, 30, 1, said({tooFast})},
        {"50 turns: turn 10 is the start", 10, 50, 60, 50, 10, 8, said({fast})},
        {"4 turns: turn 2 is the middle", 2, 4, 10, 5, 5, 8, said({tooSlow})},
        {"4 turns: turn 3 is the end", 3, 4, 400, 380, 130, 1, said({end, tooFast})},
        {"projected 400 of 500 fits", 10, 25, 120, 100, 20, 0, said({fits})},
        {"projected 398 is too slow", 10, 25, 120, 100, 19.9f, 8, said({tooSlow})},
        {"projected 500 fits", 10, 25, 120, 200, 20, 0, said({fits})},
        {"projected 501 is too fast", 10, 25, 120, 201, 20, 1, said({tooFast})},
        {"projected rounds halves to even", 10, 25, 120, 500.5f, 0, 0, said({fits})},
        {"end, at 0.7 of the goal: forecast", 20, 25, 350, 340, 10, 8, said({end, tooSlow})},
        {"last turn, ahead: forecast", 25, 25, 450, 440, 10, 0, said({end, fits})},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.g().turn = static_cast<Int>(c.turn);
        t.g().rules.turnCount = static_cast<Int>(c.turnCount);
        t.hand(edgeHand);
        t.now(2).position = c.position;
        t.before().position = c.lastPosition;
        t.before().speed = c.lastSpeed;
        EXPECT_EQ(t.decide(), c.thoughts);
        EXPECT_EQ(t.waits, static_cast<int>(c.thoughts.size()));
        if (c.slot != 0)
            EXPECT_EQ(t.g().chosenCard, c.slot);
        else
            EXPECT_TRUE(t.g().chosenCard >= 1 && t.g().chosenCard <= 8);
    }
}

// Near the end a player behind 0.7 of the goal goes all out on 7 draws of
// 10 and otherwise changes its mind and follows the forecast (here: brake).
TEST(ComputerChoice, LaggingPlayerNearTheEndMostlyRushes) {
    int rushed = 0, declined = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Table t(seed);
        t.g().turn = 20;
        t.hand(edgeHand);
        t.now(2).position = 349;
        t.before().position = 300;
        t.before().speed = 50;
        std::vector<std::string> lines = t.decide();
        if (t.g().chosenCard == 8) {
            EXPECT_EQ(lines, said({"もうすぐ終わりだな"}));
            ++rushed;
        } else {
            EXPECT_EQ(lines, said({"もうすぐ終わりだな", "とおもったけど、とりあえずやめた",
                                   "とばしすぎみたいだから、マイナスのカードがいいな"}));
            EXPECT_EQ(t.g().chosenCard, 1);
            ++declined;
        }
    }
    EXPECT_GT(rushed, declined);
    EXPECT_GT(declined, 0);
}

TEST(ComputerChoice, WishesPickTheirSlots) {
    struct Case {
        const char* what;
        Hand hand;
        int wish;
        std::set<int> slots; // every slot the wish may give
    };
    const std::vector<Case> cases{
        {"fastest", {-9, -3, 0, 1, 2, 3, 4, 9}, 2, {8}},
        {"strongest brake", {-9, -3, 0, 1, 2, 3, 4, 9}, -2, {1}},
        {"some faster card", {-9, -3, 0, 0, 2, 3, 4, 9}, 1, {5, 6, 7, 8}},
        {"some braking card", {-9, -3, 0, 0, 2, 3, 4, 9}, -1, {1, 2}},
        {"no card above 0", {-9, -3, -1, 0, 0, 0, 0, 0}, 1, {8}},
        {"no card below 0", {0, 0, 1, 2, 3, 4, 5, 6}, -1, {1}},
        {"any card", {-9, -3, 0, 0, 2, 3, 4, 9}, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.hand(c.hand);
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw)
            seen.insert(pickCardByWish(t.h.ctx, c.wish));
        EXPECT_EQ(seen, c.slots);
    }
}

TEST(ComputerChoice, FirstLaserSlot) {
    Table t;
    t.hand({-2, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(firstLaserSlot(t.h.ctx), 0);
    t.hand({-2, 0, 99, 2, 3, 99, 5, 6});
    EXPECT_EQ(firstLaserSlot(t.h.ctx), 3);
    t.hand({-2, 0, 1, 2, 3, 4, 5, 99});
    EXPECT_EQ(firstLaserSlot(t.h.ctx), 8);
}

struct LaserCase {
    const char* what;
    int energy;
    int turn;
    float otherDistance; // player 1 stands this far from the decider; player 3 far away
    const char* hitThought;
    const char* supply;
    int plannedEnergy;
};

void expectLaserPlan(const LaserCase& c) {
    SCOPED_TRACE(c.what);
    Table t;
    t.g().turn = static_cast<Int>(c.turn);
    t.hand({-3, 0, 99, 2, 99, 4, 5, 6});
    t.now(2).energy = static_cast<Int>(c.energy);
    t.now(2).position = 300;
    t.now(1).position = 300 - c.otherDistance;
    t.now(3).position = 300 + 400;
    EXPECT_EQ(t.decide(), said({"れーざーの カードが あるな", c.hitThought, "れーざー うっちゃうぞ",
                                (std::string("えねるぎーは") + c.supply).c_str()}));
    EXPECT_EQ(t.g().chosenCard, 3);
    EXPECT_EQ(t.g().laserTarget, 1);
    EXPECT_EQ(t.g().laserEnergy, c.plannedEnergy);
}

// With turn 16 of 25 there are 10 turns left; player 1 within 14 is a sure hit.
TEST(ComputerChoice, LaserEnergyBySupply) {
    const char* sure = "ぜったいあたりそうだな";
    const LaserCase cases[] = {
        {"plenty: 5 x 10, capped at 50", 250, 16, 0, sure, "あまってる", 50},
        {"12 per turn is plenty", 120, 16, 14, sure, "あまってる", 50},
        {"11.5 per turn rounds to 12", 115, 16, 0, sure, "あまってる", 50},
        {"11 per turn is ordinary", 110, 16, 0, sure, "ふつう", 40},
        {"9 per turn is ordinary", 90, 16, 0, sure, "ふつう", 40},
        {"8.5 per turn rounds to 8", 85, 16, 0, sure, "たりない", 20},
        {"5 per turn is short", 50, 16, 0, sure, "たりない", 20},
        {"4 per turn is very short", 40, 16, 0, sure, "とってもたりない", 20},
        {"never more than the energy left", 6, 16, 0, sure, "とってもたりない", 6},
        {"last turn counts as one turn left", 12, 25, 0, sure, "あまってる", 12},
    };
    for (const LaserCase& c : cases)
        expectLaserPlan(c);
}

// These need the real hit rates of the laser attack (71 from distance 15).
TEST(ComputerChoice, LaserEnergyByHitRate) {
    const LaserCase cases[] = {
        {"71: 2 x 4", 40, 16, 20, "わりとあたりそうだな", "とってもたりない", 8},
        {"plan of 8 with 6 energy left", 6, 16, 20, "わりとあたりそうだな", "とってもたりない", 6},
        {"45 hits fairly", 250, 16, 50, "うまくイケばあたるかな", "あまってる", 10},
        {"200 away still fires", 250, 16, 200, "あまりあたりそうにないな", "あまってる", 5},
    };
    for (const LaserCase& c : cases)
        expectLaserPlan(c);
}

// These need the real exchange sort: the best target is found by sorting.
TEST(ComputerChoice, LaserTargetIsTheLikeliestHitLowestNumberFirst) {
    struct Case {
        int decider;
        std::array<float, 3> positions;
        int target;
    };
    const Case cases[] = {
        {1, {100, 105, 105}, 2}, // equal rates: the lower number
        {2, {100, 300, 305}, 3}, // the nearer one
        {3, {300, 300, 300}, 1},
    };
    for (const Case& c : cases) {
        Table t;
        t.g().currentPlayer = static_cast<Int>(c.decider);
        t.g().turn = 10;
        t.hand({99, 0, 1, 2, 3, 4, 5, 6});
        for (int p = 1; p <= 3; ++p) {
            t.now(p).position = c.positions[static_cast<std::size_t>(p - 1)];
            t.now(p).energy = 200;
        }
        chooseComputerCard(t.h.ctx);
        EXPECT_EQ(t.g().laserTarget, c.target) << "decider " << c.decider;
        EXPECT_EQ(t.g().chosenCard, 1);
    }
}

TEST(ComputerChoice, AloneWithALaserCardItStillFires) {
    Table t;
    t.g().playerCount = 1;
    t.g().currentPlayer = 1;
    t.g().turn = 16;
    t.g().players[1].shortName.clear();
    t.hand({-3, 0, 1, 2, 99, 4, 5, 6});
    t.now(1).energy = 250;
    std::vector<std::string> lines = t.decide();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Ｅ ＞あまりあたりそうにないな");
    EXPECT_EQ(t.g().chosenCard, 5);
    EXPECT_EQ(t.g().laserTarget, 1);
    EXPECT_EQ(t.g().laserEnergy, 5);
}

TEST(ComputerChoice, WithoutTheOptionNothingIsShownOrAwaited) {
    for (const Hand& hand : {edgeHand, Hand{99, 0, 0, 0, 0, 0, 0, 0}}) {
        Table t;
        t.hand(hand);
        t.now(2).energy = 100;
        t.g().showComputerThinking = 0;
        chooseComputerCard(t.h.ctx);
        EXPECT_EQ(t.h.keys.waits, 0);
        for (int r = 1; r <= TextScreen::rows; ++r)
            EXPECT_EQ(t.h.row(r), "");
    }
}

} // namespace
} // namespace zelkora::testing
