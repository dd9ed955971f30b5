// Whole races played by computer players from a fixed seed, checked against
// the rules of movement, scoring and the log.
#include "display/text_format.h"
#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "platform/text/text_encoding.h"
#include "session/game_log.h"
#include "state/scoring.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelkora::testing {
namespace {

// Plays one race of the given game with computer players only, through the
// real flow of the race, and leaves the final state in the harness.
void playComputerRace(GameHarness& h, int ruleLevel, int course, int players) {
    GameState& g = h.ctx.state;
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    g.rules.ruleLevel = static_cast<Int>(ruleLevel);
    g.rules.course = static_cast<Int>(course);
    g.playerCount = static_cast<Int>(players);
    for (int p = 1; p <= maxPlayers; ++p)
        g.players[p].kind = "COM";
    g.players[1].shortName = g.players[1].name.substr(0, 8);
    backupOldLog(h.ctx);
    openLog(h.ctx);
    h.keys.press(20000);
    runRace(h.ctx);
    closeLog(h.ctx);
}

void expectMovesFollowTheRules(const GameState& g) {
    for (int p = 1; p <= g.playerCount; ++p) {
        for (int t = 1; t <= g.rules.turnCount; ++t) {
            const TurnRecord& before = g.at(p, t - 1);
            const TurnRecord& now = g.at(p, t);
            EXPECT_EQ(now.speed, before.speed + static_cast<Real>(now.speedChange))
                << "player " << p << " turn " << t;
            EXPECT_EQ(now.position, before.position + (now.speed + before.speed) / 2.0f)
                << "player " << p << " turn " << t;
            EXPECT_LE(now.durability, 100);
            EXPECT_GE(now.attackPoints, before.attackPoints);
            EXPECT_GE(now.damagePoints, before.damagePoints);
            if (g.rules.ruleLevel < 3) {
                EXPECT_EQ(now.energy, before.energy);
            }
        }
    }
}

// Where a player ends the race, with its position points worked out by hand
// from the rule (goal 500: one point a step, and past it half of 500 less
// half a point a step; goal 1000: half a point a step, halves rounded up).
struct Final {
    int player;
    Real position;
    int positionPoints;
};

void expectScoresAndRanking(GameHarness& h, const std::vector<Final>& finals) {
    const GameState& g = h.ctx.state;
    ASSERT_EQ(finals.size(), static_cast<std::size_t>(g.playerCount));
    int previous = 1 << 20;
    for (int r = 1; r <= g.playerCount; ++r) {
        int p = g.ranking[r];
        const TurnRecord& last = g.at(p, g.rules.turnCount);
        const Final& expected = finals[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(p, expected.player) << "rank " << r;
        EXPECT_EQ(last.position, expected.position) << "rank " << r;
        EXPECT_EQ(last.positionPoints, expected.positionPoints) << "rank " << r;
        EXPECT_EQ(last.score,
                  last.positionPoints + last.targetPoints - last.damagePenalty + last.attackScore);
        int taken = 0;
        for (int i = 1; i <= g.targetCount(); ++i)
            taken += g.players[p].targetTaken[i];
        EXPECT_EQ(last.targetPoints, taken * g.rules.pointsPerTarget);
        EXPECT_LE(last.score, previous);
        EXPECT_EQ(g.players[p].rank, r);
        previous = last.score;
    }
}

// Every turn has its header after a blank line, every player its line and one
// position line that matches the history.
void expectLogFollowsTheRace(GameHarness& h) {
    const GameState& g = h.ctx.state;
    std::vector<std::string> lines = h.fileLines("ZELKORA.LOG");
    std::size_t at = 0;
    auto find = [&](const std::string& line) {
        while (at < lines.size() && lines[at] != line)
            ++at;
        return at < lines.size();
    };
    for (int t = 1; t <= g.rules.turnCount; ++t) {
        ASSERT_TRUE(find("   --- ﾀｰﾝ " + signedNumber(t) + "---")) << "turn " << t;
        EXPECT_EQ(lines[at - 1], " ");
        for (int p = 1; p <= g.playerCount; ++p) {
            ASSERT_TRUE(find("  - PLAYER/" + signedNumber(p) + ":" + utf8(g.players[p].name) + "-"))
                << "turn " << t << " player " << p;
            ASSERT_TRUE(find(" 位置" + realNumberText(g.at(p, t - 1).position) + "→" +
                             realNumberText(g.at(p, t).position)))
                << "turn " << t << " player " << p;
        }
    }
}

TEST(WholeRace, AdvancedRaceOfThreeComputerPlayers) {
    GameHarness h(20261220);
    playComputerRace(h, 3, 1, 3);
    const GameState& g = h.ctx.state;
    EXPECT_EQ(g.gameOver, 1);
    EXPECT_EQ(g.turn, 25);
    expectMovesFollowTheRules(g);
    expectScoresAndRanking(h, {{2, 426.5f, 427}, {3, 470.5f, 471}, {1, 372, 372}});
    expectLogFollowsTheRace(h);
    std::string log = utf8(h.fileBytes("ZELKORA.LOG"));
    EXPECT_NE(log.find("レーザー攻撃PL."), std::string::npos) << "lasers are fired";
    EXPECT_NE(log.find("結果発表"), std::string::npos);
}

TEST(WholeRace, BeginnerRacesOnBothCourses) {
    const std::vector<Final> finals[] = {{{1, 428, 428}, {2, 386, 386}},
                                         {{2, 831.5f, 416}, {1, 159, 80}}};
    for (int course : {1, 2}) {
        SCOPED_TRACE(course);
        GameHarness h(7 + static_cast<std::uint32_t>(course));
        playComputerRace(h, 2, course, 2);
        expectMovesFollowTheRules(h.ctx.state);
        expectScoresAndRanking(h, finals[course - 1]);
        expectLogFollowsTheRace(h);
    }
}

// The first hands as a seed deals them (nine values, 0 to 9), in slot order.
std::vector<std::vector<Int>> dealtHands(std::uint32_t seed) {
    GameHarness h(seed);
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    std::vector<std::vector<Int>> hands;
    for (int p = 1; p <= maxPlayers; ++p) {
        hands.emplace_back();
        for (int s = 1; s <= handSize; ++s)
            hands.back().push_back(h.ctx.state.players[p].hand[s].value);
    }
    return hands;
}

// The start of the race asks for the fastest card, and the fastest card is in
// the last slot from the first turn on: the first hand is dealt unsorted.
TEST(WholeRace, EveryComputerPlayerOpensWithTheHighestCardOfItsDeal) {
    const std::uint32_t seed = 20261221;
    const std::vector<std::vector<Int>> hands = dealtHands(seed);
    EXPECT_EQ(hands, dealtHands(seed)) << "sorting draws nothing: a seed deals the same hands";
    GameHarness h(seed);
    playComputerRace(h, 2, 1, 3);
    int unsortedOpenings = 0;
    for (int p = 1; p <= 3; ++p) {
        const std::vector<Int>& hand = hands[static_cast<std::size_t>(p - 1)];
        const Int highest = *std::max_element(hand.begin(), hand.end());
        unsortedOpenings += hand.back() < highest;
        EXPECT_EQ(h.ctx.state.at(p, 1).speedChange, highest) << "player " << p;
    }
    ASSERT_GE(unsortedOpenings, 2) << "the seed deals slot 8 a card below the highest";
}

TEST(WholeRace, TheSameSeedPlaysTheSameRace) {
    GameHarness a(99), b(99);
    playComputerRace(a, 3, 3, 3);
    playComputerRace(b, 3, 3, 3);
    EXPECT_EQ(a.fileBytes("ZELKORA.LOG"), b.fileBytes("ZELKORA.LOG"));
    EXPECT_FALSE(a.fileBytes("ZELKORA.LOG").empty());
}

} // namespace
} // namespace zelkora::testing
