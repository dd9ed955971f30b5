#include "engine/new_game.h"
#include "platform/text/text_encoding.h"
#include "state/courses.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

struct RaceStart {
    int menuChoice;
    int ruleLevel;
    const char* courseName;
    int turnCount;
    int goal;
    int energy;
};

TEST(NewGame, EveryRaceStartsFromTheSameStandingOnEveryCourse) {
    const RaceStart cases[] = {
        {1, 1, "TARGET", 25, 500, 250},    {2, 2, "TARGET", 25, 500, 250},
        {3, 2, "PERFECT?", 50, 1000, 500}, {4, 3, "TARGET", 25, 500, 250},
        {5, 3, "FXX", 4, 35, 40},
    };
    for (const RaceStart& c : cases) {
        GameHarness h;
        GameState& g = h.ctx.state;
        initProgramDefaults(h.ctx);
        initNewGame(h.ctx);
        GameChoice choice = gameChoice(c.menuChoice);
        g.rules.ruleLevel = static_cast<Int>(choice.ruleLevel);
        g.rules.course = static_cast<Int>(choice.course);
        setCourse(h.ctx);
        startRace(h.ctx);
        EXPECT_EQ(g.rules.ruleLevel, c.ruleLevel);
        EXPECT_EQ(g.rules.courseName, c.courseName);
        EXPECT_EQ(g.targetCount(), static_cast<int>(std::string(c.courseName).size()));
        EXPECT_EQ(g.rules.turnCount, c.turnCount);
        EXPECT_EQ(g.rules.goal, c.goal);
        for (int p = 1; p <= maxPlayers; ++p) {
            const TurnRecord& start = g.at(p, 0);
            EXPECT_EQ(start.position, 0.0f);
            EXPECT_EQ(start.speed, 0.0f);
            EXPECT_EQ(start.durability, 100);
            EXPECT_EQ(start.energy, c.energy);
            for (const Card& card : g.players[p].hand) {
                EXPECT_EQ(card.kind, "S");
                EXPECT_GE(card.value, 0);
                EXPECT_LE(card.value, 9);
            }
        }
        for (int i = g.targetCount() + 1; i <= maxTargets; ++i)
            EXPECT_EQ(g.rules.targets[i], 0);
    }
}

TEST(NewGame, TargetsOfTheFirstCourse) {
    GameHarness h;
    initNewGame(h.ctx);
    h.ctx.state.rules.course = 1;
    setCourse(h.ctx);
    const int expected[] = {18, 69, 194, 311, 414, 469};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(h.ctx.state.rules.targets[i], expected[i - 1]);
}

TEST(NewGame, FirstHandsDealEveryValueFromZeroToNine) {
    GameHarness h;
    int seen[10] = {};
    for (int game = 0; game < 20; ++game) {
        initNewGame(h.ctx);
        for (int p = 1; p <= maxPlayers; ++p)
            for (const Card& card : h.ctx.state.players[p].hand)
                ++seen[card.value];
    }
    for (int v = 0; v < 10; ++v)
        EXPECT_GT(seen[v], 0) << v;
}

TEST(NewGame, KindsComeBackButNamesStay) {
    GameHarness h;
    GameState& g = h.ctx.state;
    initProgramDefaults(h.ctx);
    EXPECT_EQ(g.players[1].name, sj("あなた"));
    EXPECT_EQ(g.players[2].shortName, sj("ぺるね"));
    EXPECT_EQ(g.players[3].speech[16], sj("おてやわらかに"));
    EXPECT_EQ(g.players[1].colour, 2);
    EXPECT_EQ(g.players[2].colour, 5);
    EXPECT_EQ(g.players[3].colour, 3);
    initNewGame(h.ctx);
    g.players[1].kind = "COM";
    g.players[3].kind = "MAN";
    g.players[2].name = sj("だれか");
    initNewGame(h.ctx);
    EXPECT_EQ(g.players[1].kind, "MAN");
    EXPECT_EQ(g.players[2].kind, "COM");
    EXPECT_EQ(g.players[3].kind, "COM");
    EXPECT_EQ(g.players[2].name, sj("だれか"));
    EXPECT_EQ(g.rules.courseName, "DUMMY");
    EXPECT_EQ(g.turn, 1);
}

} // namespace
} // namespace zelkora::testing
