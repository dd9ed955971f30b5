// Whole races from the title screen, with scripted keys and a fixed seed.
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelkora::testing {
namespace {

// Title key, the game of the menu, and the setup changed to one human player.
void chooseSoloGame(ScriptedFrontEnd& keys, const char* game) {
    keys.press().type(game);
    keys.type("1").type("1").type("1"); // change, number of players, 1
    keys.type("");                      // accept
}

// The same with two human players.
void chooseGameOfTwo(ScriptedFrontEnd& keys, const char* game) {
    keys.press().type(game);
    keys.type("1").type("1").type("2");           // two players
    keys.type("1").type("3").type("2").type("1"); // player 2 becomes human
    keys.type("");
}

bool holdsLaser(const PlayerRecord& player) {
    return std::any_of(player.hand.begin(), player.hand.end(),
                       [](const Card& c) { return c.kind == "L"; });
}

TEST(Race, TrainingMovesByTheMeanOfOldAndNewSpeedAndJudgesNoTarget) {
    GameHarness h(777);
    GameState& g = h.ctx.state;
    chooseSoloGame(h.keys, "1");
    int announced = 0;
    Real speedBefore = 0, positionBefore = 0;
    int value = 0;
    Real finalPosition = 0;
    for (int turn = 1; turn <= 25; ++turn) {
        h.keys
            .check([&, turn] {
                ASSERT_EQ(g.turn, turn);
                ASSERT_EQ(g.playerCount, 1);
                EXPECT_FALSE(holdsLaser(g.players[1])) << "turn " << turn;
                speedBefore = g.at(1, turn - 1).speed;
                positionBefore = g.at(1, turn - 1).position;
                value = g.players[1].hand[8].value; // the fastest card
            })
            .type("8")
            .check([&, turn] {
                const TurnRecord& now = g.at(1, turn);
                EXPECT_FLOAT_EQ(now.speed, speedBefore + static_cast<Real>(value))
                    << "turn " << turn;
                EXPECT_FLOAT_EQ(now.position, positionBefore + (now.speed + speedBefore) / 2)
                    << "turn " << turn;
                EXPECT_EQ(now.energy, 250) << "energy counts only in the advanced game";
                EXPECT_EQ(now.durability, 100);
                EXPECT_FALSE(h.screenText().find("ターゲット") != std::string::npos);
                ++announced;
                finalPosition = now.position;
            })
            .press();
    }
    EXPECT_FALSE(h.runProgram());
    EXPECT_EQ(announced, 25);
    EXPECT_GT(finalPosition, 469) << "the fast cards passed every target";
}

TEST(Race, BeginnerTakesATargetAtSpeedTenMissesItAtElevenAndTakesItBackwards) {
    GameHarness h(4242);
    GameState& g = h.ctx.state;
    chooseSoloGame(h.keys, "2");
    int finished = 0;
    // The card of every turn; T lies at 18 and A at 69.
    const int cards[25] = {10, 0, 0, 1, 0, 0, 0, 0, -19, 0, 0, 8};
    for (int turn = 1; turn <= 25; ++turn) {
        const int card = cards[turn - 1];
        h.keys.check([&, card] { g.players[1].hand.fill(speedCard(card)); }).type("1");
        if (turn == 25)
            h.keys.check([&] {
                const TurnRecord& last = g.at(1, 25);
                EXPECT_FLOAT_EQ(last.position, 61);
                EXPECT_FLOAT_EQ(last.speed, 0);
                EXPECT_EQ(last.targetPoints, 200);
                EXPECT_EQ(last.score, 61 + 200);
                ++finished;
            });
        h.keys.press();
        if (turn == 3)
            h.keys
                .check([&] {
                    EXPECT_FLOAT_EQ(g.passSpeed, 10);
                    EXPECT_EQ(g.players[1].targetTaken[1], 1);
                    EXPECT_NE(h.screenText().find("      取れました！得点１００点アップ！"),
                              std::string::npos);
                })
                .press();
        if (turn == 8)
            h.keys
                .check([&] {
                    EXPECT_FLOAT_EQ(g.passSpeed, 11);
                    EXPECT_EQ(g.players[1].targetTaken[2], 0);
                    EXPECT_NE(h.screenText().find("      スピードオーバー！　取れませんでした"),
                              std::string::npos);
                })
                .press();
        if (turn == 11)
            h.keys
                .check([&] {
                    EXPECT_FLOAT_EQ(g.passSpeed, -8);
                    EXPECT_EQ(g.players[1].targetTaken[2], 1);
                })
                .press();
    }
    EXPECT_FALSE(h.runProgram());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(h.keys.pending(), 0u);
}

TEST(Race, AdvancedLasersFuelAndALostTurnOnTheShortCourse) {
    GameHarness h(99);
    GameState& g = h.ctx.state;
    chooseGameOfTwo(h.keys, "5"); // course FXX: F 5, X 11, X 16, four turns, energy 40
    auto hold = [&](int p, Card card) { return [&g, p, card] { g.players[p].hand.fill(card); }; };

    // Turn 1. Player 1 hits player 2 standing beside it with 30.
    h.keys.check(hold(1, laserCard())).type("1").type("2").type("30");
    h.keys.press(3); // the attack, the announcement, and a spare blank for the next prompt
    h.keys.check([&] {
        EXPECT_EQ(g.at(1, 1).energy, 10);
        EXPECT_EQ(g.at(1, 1).attackPoints, 30);
        EXPECT_EQ(g.at(2, 1).energy, 10);
        EXPECT_EQ(g.at(2, 1).durability, 70);
        EXPECT_EQ(g.at(2, 1).damagePoints, 30);
        g.players[2].hand.fill(speedCard(8));
    });
    h.keys.type("1").press();

    // Turn 2. Player 1 tries the laser with more energy than it has, then brakes off.
    h.keys
        .check([&] {
            EXPECT_EQ(g.at(2, 1).energy, 2);
            EXPECT_EQ(g.at(2, 1).durability, 80);
            g.players[1].hand.fill(speedCard(3));
            g.players[1].hand[1] = laserCard();
        })
        .type("1")
        .type("2")
        .type("31")
        .check([&] {
            EXPECT_NE(h.screenText().find("範囲外 ｷｬﾝｾﾙします ▼"), std::string::npos);
            EXPECT_EQ(g.at(2, 2).energy, 2) << "a cancelled shot costs nothing";
        })
        .press();
    h.keys.type("2")
        .check([&] {
            EXPECT_EQ(g.players[1].hand[1].kind, "L") << "the laser card is still in the hand";
            EXPECT_FLOAT_EQ(g.at(1, 2).position, 1.5f);
            EXPECT_EQ(g.at(1, 2).energy, 7);
        })
        .press();
    // Player 2 can pay for 2 of its 15 and crosses F on the way.
    h.keys.check(hold(2, speedCard(15)))
        .type("1")
        .check([&] {
            EXPECT_NE(h.screenText().find("燃料がたりないため 加減速 のうち2だけ有効になりました"),
                      std::string::npos);
            EXPECT_FLOAT_EQ(g.at(2, 2).speed, 10);
            EXPECT_EQ(g.at(2, 2).energy, 0);
        })
        .press();
    h.keys.check([&] { EXPECT_EQ(g.players[2].targetTaken[1], 1); }).press();

    // Turn 3. Player 2 cannot act, recovers 10 energy, rolls on and takes the second X.
    h.keys.check(hold(1, speedCard(0))).type("1").press();
    h.keys
        .check([&] {
            EXPECT_NE(h.screenText().find("エネルギーが０以下です。行動できません。"),
                      std::string::npos);
            EXPECT_EQ(g.at(2, 3).energy, 10);
        })
        .press();
    h.keys
        .check([&] {
            EXPECT_FLOAT_EQ(g.at(2, 3).position, 23);
            EXPECT_FLOAT_EQ(g.passSpeed, 10);
            EXPECT_EQ(g.players[2].targetTaken[3], 1);
        })
        .press();

    // Turn 4. Player 1 crosses F slowly; player 2 rolls on.
    h.keys.check(hold(1, speedCard(0))).type("1").press();
    h.keys.check([&] { EXPECT_EQ(g.players[1].targetTaken[1], 1); }).press();
    h.keys.check(hold(2, speedCard(0)))
        .type("1")
        .check([&] {
            const TurnRecord& one = g.at(1, 4);
            const TurnRecord& two = g.at(2, 4);
            EXPECT_FLOAT_EQ(one.position, 7.5f);
            EXPECT_EQ(one.energy, 7);
            EXPECT_EQ(one.targetPoints, 100);
            EXPECT_EQ(one.attackScore, 30);
            EXPECT_EQ(one.score, 107 + 100 + 30);
            EXPECT_FLOAT_EQ(two.position, 33);
            EXPECT_EQ(two.energy, 10);
            EXPECT_EQ(two.durability, 100);
            EXPECT_EQ(two.targetPoints, 200);
            EXPECT_EQ(two.damagePenalty, 36);
            EXPECT_EQ(two.score, 471 + 200 - 36);
            EXPECT_EQ(g.ranking[1], 2);
            EXPECT_EQ(g.players[2].targetTaken[2], 0);
        })
        .press();
    EXPECT_FALSE(h.runProgram());
    EXPECT_EQ(h.keys.pending(), 0u);
}

} // namespace
} // namespace zelkora::testing
