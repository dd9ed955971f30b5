#include "engine/targets.h"

#include "state/scoring.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

// A move of player p in turn 1 on the course "TARGET" (T 18, A 69, R 194, ...).
void move(RaceFixture& race, int p, Real xFrom, Real xTo, Real vFrom, Real vTo) {
    race.g.currentPlayer = static_cast<Int>(p);
    race.g.at(p, 0).position = xFrom;
    race.g.at(p, 0).speed = vFrom;
    race.g.at(p, 1).position = xTo;
    race.g.at(p, 1).speed = vTo;
}

struct CrossingCase {
    Real xFrom, xTo, vFrom, vTo;
    int judged; // 0: no target judged
    bool taken;
    Real passSpeed;
};

TEST(CheckTargets, JudgesTheFirstUntakenTargetCrossedAtTheInterpolatedSpeed) {
    const CrossingCase cases[] = {
        {60, 75, 14, 16, 2, false, 15.2f}, // f = 0.6
        {60, 70, 12, 8, 2, true, 8.4f},    // f = 0.9
        {59, 69, 10, 10, 2, true, 10},     // stopping on it at the limit
        {58, 69, 11, 11, 2, false, 11},    //
        {10, 80, 9, 9, 1, true, 9},        // two crossed: only the first
        {10, 80, 20, 20, 1, false, 20},    //
        {75, 65, -9, -9, 2, true, -9},     // backwards
        {69, 75, 5, 7, 2, true, 5},        // leaving it: the speed at the start
        {69, 69, 0, 0, 2, true, 0},        // standing on it
        {20, 60, 10, 10, 0, false, 0},     //
        {18.5f, 68.5f, 10, 10, 0, false, 0}, {-5, 5, 10, 10, 0, false, 0},
    };
    for (const CrossingCase& c : cases) {
        RaceFixture race(beginner);
        move(race, 1, c.xFrom, c.xTo, c.vFrom, c.vTo);
        race.g.passSpeed = -99;
        race.h.keys.press();
        checkTargets(race.ctx);
        const std::string label = std::to_string(c.xFrom) + " to " + std::to_string(c.xTo);
        const auto& taken = race.g.players[1].targetTaken;
        if (c.judged == 0) {
            EXPECT_FLOAT_EQ(race.g.passSpeed, -99) << label;
            EXPECT_EQ(race.h.keys.pending(), 1u) << label;
            EXPECT_FALSE(race.onScreen("ターゲット")) << label;
            continue;
        }
        EXPECT_FLOAT_EQ(race.g.passSpeed, c.passSpeed) << label;
        EXPECT_EQ(race.h.keys.pending(), 0u) << label << ": the judging waits for a key";
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(taken[i], i == c.judged && c.taken ? 1 : 0) << label << " target " << i;
        const std::string name = c.judged == 1 ? "T" : "A";
        EXPECT_TRUE(
            race.onScreen("ターゲット" + name + "  （通過速度 10 以下で取ることができます…）"))
            << label;
        EXPECT_EQ(race.onScreen("      取れました！得点１００点アップ！"), c.taken) << label;
        EXPECT_EQ(race.onScreen("      スピードオーバー！　取れませんでした"), !c.taken) << label;
    }
}

TEST(CheckTargets, SkipsTargetsTheMoverHasTakenButNotThoseOfOthers) {
    RaceFixture race(beginner, targetCourse, 2);
    race.g.players[1].targetTaken[1] = 1;
    race.g.players[2].targetTaken[2] = 1;
    move(race, 1, 10, 80, 9, 9);
    race.h.keys.press();
    checkTargets(race.ctx);
    EXPECT_EQ(race.g.players[1].targetTaken[2], 1);
    EXPECT_TRUE(race.onScreen("ターゲットA"));

    // T is still there for player 2, who took only A.
    move(race, 2, 10, 80, 9, 9);
    race.h.keys.press();
    checkTargets(race.ctx);
    EXPECT_EQ(race.g.players[2].targetTaken[1], 1);
    EXPECT_EQ(race.g.players[1].targetTaken[1], 1);
}

TEST(CheckTargets, ATakenTargetCountsInEveryLaterScore) {
    RaceFixture race(beginner);
    move(race, 1, 60, 70, 12, 8);
    race.h.keys.press();
    checkTargets(race.ctx);
    computeScores(race.ctx);
    EXPECT_EQ(race.g.at(1, 1).targetPoints, 100);
    race.g.turn = 2;
    carryOverTurn(race.ctx, 0);
    EXPECT_EQ(race.g.at(1, 2).targetPoints, 100);
}

TEST(CheckTargets, TheLastTargetOfACourseCanBeJudged) {
    RaceFixture race(beginner, perfectCourse);
    move(race, 1, 890, 900, 10, 10);
    race.h.keys.press();
    checkTargets(race.ctx);
    EXPECT_EQ(race.g.players[1].targetTaken[8], 1);
    EXPECT_TRUE(race.onScreen("ターゲット?  （通過速度 10"));
}

} // namespace
} // namespace zelkora::testing
