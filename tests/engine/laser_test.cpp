#include "engine/laser.h"

#include "display/console.h"
#include "display/speech.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace zelkora::testing {
namespace {

TEST(HitRate, FallsWithTheDistanceInTensRoundedToEven) {
    const int cases[][2] = {
        {0, 100},  {9, 100},  {14, 100}, {15, 71},   {25, 71},   {26, 58},    {34, 58},  {35, 50},
        {45, 50},  {46, 45},  {54, 45},  {55, 41},   {65, 41},   {66, 38},    {75, 35},  {85, 35},
        {86, 33},  {95, 32},  {105, 32}, {106, 30},  {120, 29},  {130, 28},   {140, 27}, {150, 26},
        {160, 25}, {170, 24}, {-35, 50}, {-14, 100}, {9999, -1}, {-9999, -1},
    };
    for (const auto& [distance, rate] : cases)
        EXPECT_EQ(hitRate(distance), rate) << "distance " << distance;
}

TEST(PlayerDistance, IsRoundedToEvenBetweenHalfPositions) {
    const Real cases[][3] = {{0, 12.5f, 12}, {0, 13.5f, 14}, {-3, 4, 7}, {10, 10, 0}, {40, 5, 35}};
    for (const auto& c : cases) {
        RaceFixture race(advanced, targetCourse, 2);
        race.g.at(1, 1).position = c[0];
        race.g.at(2, 1).position = c[1];
        EXPECT_EQ(playerDistance(race.ctx, 1, 2), static_cast<Int>(c[2]));
        EXPECT_EQ(playerDistance(race.ctx, 2, 1), static_cast<Int>(c[2]));
    }
}

TEST(RandomInt, DrawsEveryWholeNumberOfTheRangeAndNothingElse) {
    RaceFixture race(advanced);
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n) {
        const int v = randomInt(race.ctx, -1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(randomInt(race.ctx, 4, 4), 4);
}

// The roll of the next shot, read ahead from a copy of the random source.
int nextRoll(const Context& ctx) {
    RandomSource ahead = ctx.machine.random;
    return static_cast<int>(std::floor(ahead.next() * 100.0f));
}

void drawUntilRoll(Context& ctx, bool (*wanted)(int)) {
    while (!wanted(nextRoll(ctx)))
        ctx.machine.random.next();
}

// Player 1 (human, at 0) against player 2 (at `distance`), both standing still.
struct Duel : RaceFixture {
    explicit Duel(Real distance, int players = 2) : RaceFixture(advanced, targetCourse, players) {
        standAt(2, distance, 0);
        g.currentPlayer = 1;
        g.at(1, 1).energy = 30;
        g.at(2, 0).energy = 100;
        g.at(2, 1).energy = 90; // already paid for a move in this turn
        g.at(2, 1).durability = 20;
    }
    // A full message window pauses before the final key wait; spare keys
    // are left over.
    void shoot(const char* target, const char* energy) {
        h.keys.type(target).type(energy);
        pressRecording(3);
        laserAttack(ctx);
    }
};

TEST(LaserAttack, AHitCostsTheTargetDurabilityAndScoresForTheAttacker) {
    Duel duel(0);
    duel.shoot("2", "30");
    const TurnRecord& attacker = duel.g.at(1, 1);
    const TurnRecord& target = duel.g.at(2, 1);
    EXPECT_EQ(duel.g.inputResult, 0);
    EXPECT_EQ(target.durability, -10);
    EXPECT_EQ(target.energy, 70) << "counted from the energy of the last turn";
    EXPECT_EQ(target.damagePoints, 30);
    EXPECT_EQ(target.damagePenalty, 36);
    EXPECT_EQ(attacker.attackPoints, 30);
    EXPECT_EQ(attacker.attackScore, 30);
    EXPECT_EQ(attacker.energy, 0);
    const std::vector<std::string> logged{"プレイヤー 2をレーザーで攻撃します",
                                          "レーザー攻撃PL.1→2ぺるね", "当たりました！！",
                                          "PL.1の エネルギー 30→ 0に減少"};
    EXPECT_TRUE(duel.seen("敵ﾌﾟﾚｰﾔｰ 2ぺるねちゃんの 耐久度 20→-10に減少"));
    EXPECT_TRUE(duel.seen("敵ﾌﾟﾚｰﾔｰ 2ぺるねちゃんの 耐久度が０を切りました"));
    // The messages and the speech lines go to the log, the durability lines
    // only to the window.
    std::vector<std::string> messages;
    for (const std::string& line : duel.logLines())
        if (line.rfind("  ", 0) != 0) // speech lines begin with two blanks
            messages.push_back(line);
    EXPECT_EQ(messages, logged);
    EXPECT_FALSE(duel.seen("はずれました..."));
}

// Where a line stood on the screen at a key wait: its row and colour.
struct Shown {
    int row = 0, colour = -1;
};

TEST(LaserAttack, EachSpeechLineStandsInItsSpeakersColourAfterTheHitMessage) {
    RaceFixture race(advanced, targetCourse, 3); // everyone on 0: every shot hits
    race.g.currentPlayer = 3;
    race.g.laserTarget = 2;
    race.g.laserEnergy = 5;
    const std::string texts[] = {"当たりました！！", utf8(speechLine(race.ctx, 3, PMLASERSH)),
                                 utf8(speechLine(race.ctx, 2, PMLASERUH))};
    Shown shown[3];
    for (int i = 0; i < 3; ++i)
        race.h.keys
            .check([&] {
                for (int k = 0; k < 3; ++k)
                    for (int r = 1; r <= 25 && shown[k].row == 0; ++r)
                        if (int c = race.h.findInRow(r, texts[k]); c > 0)
                            shown[k] = {r, race.h.colourAt(r, c)};
            })
            .press();
    laserAttack(race.ctx);
    EXPECT_EQ(shown[0].colour, blinkColour(race.ctx, 7));
    EXPECT_EQ(shown[1].colour, race.g.players[3].colour);
    EXPECT_EQ(shown[2].colour, race.g.players[2].colour);
    EXPECT_GT(shown[0].row, 0);
    EXPECT_EQ(shown[1].row, shown[0].row + 1);
    EXPECT_EQ(shown[2].row, shown[1].row + 1);
}

TEST(LaserAttack, AMissStillDrainsTheTargetsEnergyAndTheAttackersToo) {
    Duel duel(200); // hit rate 22
    drawUntilRoll(duel.ctx, [](int roll) { return roll > 22; });
    duel.shoot("2", "12");
    const TurnRecord& attacker = duel.g.at(1, 1);
    const TurnRecord& target = duel.g.at(2, 1);
    EXPECT_EQ(target.durability, 20);
    EXPECT_EQ(target.energy, 88);
    EXPECT_EQ(target.damagePoints, 0);
    EXPECT_EQ(attacker.attackPoints, 0);
    EXPECT_EQ(attacker.energy, 18);
    EXPECT_TRUE(duel.seen("はずれました..."));
    EXPECT_TRUE(duel.seen("PL.1の エネルギー 30→ 18に減少"));
    EXPECT_FALSE(duel.seen("当たりました！！"));
}

TEST(LaserAttack, AHitRateOf71HitsTheRolls0To71) {
    struct Case {
        bool (*roll)(int);
        bool hits;
    };
    const Case cases[] = {{[](int r) { return r == 71; }, true},
                          {[](int r) { return r == 72; }, false},
                          {[](int r) { return r == 0; }, true}};
    for (const Case& c : cases) {
        Duel duel(15);
        drawUntilRoll(duel.ctx, c.roll);
        duel.shoot("2", "5");
        EXPECT_EQ(duel.g.at(2, 1).durability, c.hits ? 15 : 20);
        EXPECT_EQ(duel.g.at(1, 1).attackPoints, c.hits ? 5 : 0);
    }
}

struct CancelCase {
    const char* target;
    const char* energy; // nullptr: the energy is not asked
    const char* message;
    bool outOfRange;
};

TEST(LaserAttack, AHumanCancelsWithAnUnusableTargetOrEnergy) {
    const CancelCase cases[] = {
        {"", nullptr, "キャンセルします HITANY", false},
        {"0", nullptr, "キャンセルします HITANY", false},
        {"1", nullptr, "キャンセルします HITANY", false},
        {"3", nullptr, "キャンセルします HITANY", false},
        {"2", "31", "ｷｬﾝｾﾙします ▼", true},
        {"2", "-4", "ｷｬﾝｾﾙします ▼", true},
        {"2", "", "ｷｬﾝｾﾙします ▼", false},
        {"2", "0", "ｷｬﾝｾﾙします ▼", false},
    };
    for (const CancelCase& c : cases) {
        Duel duel(35);
        duel.h.keys.type(c.target);
        if (c.energy) duel.h.keys.type(c.energy);
        duel.h.keys.press();
        const TurnRecord attacker = duel.g.at(1, 1), target = duel.g.at(2, 1);
        laserAttack(duel.ctx);
        const std::string label = std::string("target \"") + c.target + "\"";
        EXPECT_EQ(duel.g.inputResult, 2) << label;
        EXPECT_TRUE(duel.onScreen("2ぺるね   距離  35 攻撃成功率 50％ (耐久度: 20ﾎﾟｲﾝﾄ)")) << label;
        EXPECT_TRUE(duel.onScreen("(2 ｷｬﾝｾﾙ:[0] or [RET])")) << label;
        EXPECT_TRUE(duel.onScreen(c.message)) << label << "\n" << duel.h.screenText();
        EXPECT_EQ(duel.onScreen("範囲外 ｷｬﾝｾﾙします ▼"), c.outOfRange) << label;
        if (c.energy) {
            EXPECT_TRUE(duel.onScreen("使用エネルギーは？　(1-30) /ｷｬﾝｾﾙ:[0] or [RET])")) << label;
        }
        EXPECT_EQ(duel.g.at(1, 1).energy, attacker.energy) << label;
        EXPECT_EQ(duel.g.at(2, 1).energy, target.energy) << label;
        EXPECT_EQ(duel.g.at(2, 1).durability, target.durability) << label;
        EXPECT_EQ(duel.h.keys.pending(), 0u) << label;
    }
}

// The message window never scrolls and never loses its frame: a refused
// entry is asked again on the next window line, a full window pauses, and row
// 25 stays untouched.
TEST(LaserAttack, RefusedEntriesAreAskedAgainInsideTheWindow) {
    Duel duel(35);
    std::vector<std::string> rowsOfQuestions;
    auto windowIsWhole = [&] {
        const std::string frame = "+-" + std::string(68, '-') + "-+";
        EXPECT_EQ(duel.h.row(18), frame) << duel.h.screenText();
        for (int r = 19; r <= 23; ++r) {
            const std::string row = duel.h.row(r);
            EXPECT_EQ(row.rfind("| ", 0), 0u) << "row " << r << "\n" << duel.h.screenText();
            EXPECT_TRUE(row.ends_with(" |")) << "row " << r << "\n" << duel.h.screenText();
        }
        EXPECT_EQ(duel.h.row(24), frame);
        EXPECT_EQ(duel.h.row(25), "");
        rowsOfQuestions.push_back(std::to_string(cursorRow(duel.ctx)) + ":" +
                                  std::to_string(cursorColumn(duel.ctx)));
    };
    for (const char* refused : {"X", "1.5.", "40000"}) {
        duel.h.keys.check(windowIsWhole).type(refused);
    }
    duel.h.keys.check(windowIsWhole).press(); // the full window's page
    duel.h.keys.check(windowIsWhole).type("2");
    duel.h.keys.check(windowIsWhole).type("0").press();
    laserAttack(duel.ctx);
    EXPECT_EQ(duel.g.inputResult, 2);
    EXPECT_EQ(duel.h.keys.pending(), 0u);
    // Where the cursor waited: after the target prompt, then at each "? "
    // on the lines below, at the ▼, and on the new page.
    EXPECT_EQ(rowsOfQuestions,
              (std::vector<std::string>{"21:27", "22:5", "23:5", "23:71", "19:5", "20:52"}));
}

TEST(LaserAttack, TheListOffersEveryOtherPlayer) {
    const std::pair<int, const char*> cases[] = {{1, "(2,3 ｷｬﾝｾﾙ:[0] or [RET])"},
                                                 {2, "(1,3 ｷｬﾝｾﾙ:[0] or [RET])"},
                                                 {3, "(1,2 ｷｬﾝｾﾙ:[0] or [RET])"}};
    for (const auto& [attacker, list] : cases) {
        RaceFixture race(advanced, targetCourse, 3);
        race.g.currentPlayer = static_cast<Int>(attacker);
        race.g.players[attacker].kind = "MAN";
        race.h.keys.type("0").press();
        laserAttack(race.ctx);
        EXPECT_TRUE(race.onScreen(list)) << race.h.screenText();
        EXPECT_TRUE(race.onScreen("どのプレーヤーを、攻撃しますか？"));
    }
}

TEST(LaserAttack, AComputerReplacesAnUnusablePlanByARandomOtherPlayerAndTenEnergy) {
    struct Case {
        int plannedTarget, plannedEnergy, energy;
    };
    const Case cases[] = {{2, 0, 10}, {5, 99, 10}, {0, -3, 10}, {3, 7, 7}, {1, 50, 50}};
    for (const Case& c : cases) {
        RaceFixture race(advanced, targetCourse, 3); // everyone on 0: every shot hits
        race.g.currentPlayer = 2;
        race.g.laserTarget = static_cast<Int>(c.plannedTarget);
        race.g.laserEnergy = static_cast<Int>(c.plannedEnergy);
        race.pressRecording(3);
        laserAttack(race.ctx);
        const int target = race.g.laserTarget;
        ASSERT_TRUE(target == 1 || target == 3) << "planned " << c.plannedTarget;
        if (c.plannedTarget == 1 || c.plannedTarget == 3) {
            EXPECT_EQ(target, c.plannedTarget);
        }
        EXPECT_EQ(race.g.at(target, 1).damagePoints, c.energy);
        EXPECT_EQ(race.g.at(4 - target, 1).damagePoints, 0);
        EXPECT_EQ(race.g.at(2, 1).attackPoints, c.energy);
        EXPECT_EQ(race.g.at(2, 1).energy, 250 - c.energy);
        EXPECT_FALSE(race.seen("プレイヤー")) << "only a human's choice is announced";
    }
}

TEST(LaserAttack, IsUselessWithOnePlayer) {
    RaceFixture race(advanced);
    const TurnRecord before = race.g.at(1, 1);
    laserAttack(race.ctx);
    EXPECT_EQ(race.g.inputResult, 0);
    EXPECT_TRUE(race.onScreen("これは、他のプレーヤーを、攻撃するカードです"));
    EXPECT_TRUE(race.onScreen("プレーヤーは、あなた一人なので、このカードは無効です！！"));
    EXPECT_EQ(race.g.at(1, 1).energy, before.energy);
    EXPECT_EQ(race.h.keys.waits, 0);
}

} // namespace
} // namespace zelkora::testing
