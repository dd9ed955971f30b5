#include "state/scoring.h"

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zelkora::testing {
namespace {

struct PositionCase {
    int course;
    Real position;
    int points;
};

TEST(PositionPoints, RiseToTheGoalAndDropHalfJustPastIt) {
    const PositionCase cases[] = {
        {targetCourse, 0, 0},        {targetCourse, -10, -10},   {targetCourse, 250, 250},
        {targetCourse, 499.6f, 500}, {targetCourse, 500, 500},   {targetCourse, 500.4f, 250},
        {targetCourse, 600, 200},    {targetCourse, 1000, 0},    {targetCourse, 1100, -50},
        {perfectCourse, 1000, 500},  {perfectCourse, 1200, 200},
    };
    for (const PositionCase& c : cases) {
        RaceFixture race(beginner, c.course);
        EXPECT_EQ(positionPointsFor(race.ctx, c.position), c.points)
            << "course " << c.course << " position " << c.position;
    }
}

TEST(ComputeScores, DamageIsWeightedByOnePointTwo) {
    const std::array<std::array<int, 2>, 4> cases{{{30, 36}, {5, 6}, {1, 1}, {10, 12}}};
    for (const auto& [damage, penalty] : cases) {
        RaceFixture race(advanced);
        race.g.at(1, 1).damagePoints = static_cast<Int>(damage);
        computeScores(race.ctx);
        EXPECT_EQ(race.g.at(1, 1).damagePenalty, penalty) << "damage " << damage;
        EXPECT_EQ(race.g.at(1, 1).score, -penalty) << "damage " << damage;
    }
}

TEST(ComputeScores, AddsPositionTargetsAndAttackLessDamage) {
    RaceFixture race(advanced, targetCourse, 2);
    TurnRecord& h = race.g.at(1, 1);
    h.position = 300;
    h.attackPoints = 40;
    h.damagePoints = 10;
    race.g.players[1].targetTaken[2] = 1;
    race.g.players[1].targetTaken[5] = 1;
    // Player 2's flags are its own.
    race.g.players[2].targetTaken[1] = 1;
    computeScores(race.ctx);
    EXPECT_EQ(h.positionPoints, 300);
    EXPECT_EQ(h.targetPoints, 200);
    EXPECT_EQ(h.attackScore, 40);
    EXPECT_EQ(h.damagePenalty, 12);
    EXPECT_EQ(h.score, 528);
    EXPECT_EQ(race.g.at(2, 1).targetPoints, 100);
    EXPECT_EQ(race.g.ranking[1], 1);
}

TEST(ComputeScores, CountsOnlyTheTargetsOfTheCourse) {
    RaceFixture race(beginner, fxxCourse);
    race.g.players[1].targetTaken.fill(1); // flags beyond the three targets mean nothing
    computeScores(race.ctx);
    EXPECT_EQ(race.g.at(1, 1).targetPoints, 300);
}

struct RankingCase {
    std::vector<int> scores;
    std::vector<int> order; // the player at each place
};

TEST(ComputeRanking, EqualScoresKeepTheOrderTheExchangeSortLeaves) {
    const RankingCase cases[] = {
        {{100, 100, 300}, {3, 2, 1}}, {{300, 100, 100}, {1, 2, 3}}, {{100, 300, 100}, {2, 1, 3}},
        {{100, 100, 100}, {1, 2, 3}}, {{-5, 20}, {2, 1}},           {{42}, {1}},
    };
    for (const RankingCase& c : cases) {
        const int players = static_cast<int>(c.scores.size());
        RaceFixture race(beginner, targetCourse, players);
        for (int p = 1; p <= players; ++p)
            race.g.at(p, 1).score = static_cast<Int>(c.scores[static_cast<std::size_t>(p - 1)]);
        computeRanking(race.ctx);
        for (int r = 1; r <= players; ++r) {
            const int p = c.order[static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(race.g.ranking[r], p) << "place " << r << " of case " << players;
            EXPECT_EQ(race.g.players[p].rank, r);
        }
    }
}

struct SortCase {
    int mode;
    std::vector<int> keys;
    std::vector<int> sortedKeys;
    std::vector<int> tags; // starting as 1, 2, 3, ...
};

TEST(SortKeys, ExchangeSortInBothDirectionsWithAndWithoutTags) {
    const SortCase cases[] = {
        {1, {3, 1, 2}, {1, 2, 3}, {1, 2, 3}},  // tags stay put
        {2, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}},  //
        {-1, {1, 3, 2}, {3, 2, 1}, {1, 2, 3}}, //
        {-2, {1, 3, 2}, {3, 2, 1}, {2, 3, 1}}, //
        {2, {2, 2, 1}, {1, 2, 2}, {3, 2, 1}},  // equal keys change their order
        {-2, {5, 5, 5}, {5, 5, 5}, {1, 2, 3}}, // but are never exchanged
        {2, {7}, {7}, {1}},                    //
        {2, {-4, 9, -4, 0}, {-4, -4, 0, 9}, {1, 3, 4, 2}},
    };
    for (const SortCase& c : cases) {
        RaceFixture race(training);
        const int n = static_cast<int>(c.keys.size());
        for (int i = 1; i <= n; ++i) {
            race.g.sortKey[i] = static_cast<Int>(c.keys[static_cast<std::size_t>(i - 1)]);
            race.g.sortTag[i] = static_cast<Int>(i);
        }
        sortKeys(race.ctx, n, c.mode);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(race.g.sortKey[i], c.sortedKeys[static_cast<std::size_t>(i - 1)])
                << "mode " << c.mode << " entry " << i;
            EXPECT_EQ(race.g.sortTag[i], c.tags[static_cast<std::size_t>(i - 1)])
                << "mode " << c.mode << " entry " << i;
        }
    }
}

TEST(SortKeys, CountZeroTouchesNothing) {
    RaceFixture race(training);
    race.g.sortKey[1] = 9;
    race.g.sortKey[2] = 1;
    sortKeys(race.ctx, 0, -2);
    EXPECT_EQ(race.g.sortKey[1], 9);
    EXPECT_EQ(race.g.sortKey[2], 1);
}

} // namespace
} // namespace zelkora::testing
