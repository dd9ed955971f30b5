#include "engine/player_turn.h"

#include "display/console.h"

#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zelkora::testing {
namespace {

struct MoveCase {
    int ruleLevel;
    Real speedBefore;
    int card;
    int energyBefore;
    int durabilityBefore;
    Real speedAfter;
    Real moved;
    int energyAfter;
    int durabilityAfter;
    bool shortOfFuel;
};

TEST(PlayTurn, SpeedCardMovesByTheMeanOfOldAndNewSpeed) {
    const MoveCase cases[] = {
        {training, 4, -10, 250, 100, -6, -1, 250, 100, false},
        {training, 0, 5, 250, 100, 5, 2.5f, 250, 100, false},
        {beginner, 4, 15, 6, 95, 19, 11.5f, 6, 100, false},
        {advanced, 4, 15, 6, 95, 10, 7, 0, 100, true},
        {advanced, 4, -15, 6, 50, -2, 1, 0, 60, true},
        {advanced, 4, -7, 100, 100, -3, 0.5f, 93, 100, false},
        {advanced, 4, 0, 100, 89, 4, 4, 100, 99, false},
        {advanced, 4, 6, 6, 100, 10, 7, 0, 100, false},
    };
    for (const MoveCase& c : cases) {
        RaceFixture race(c.ruleLevel);
        race.standAt(1, 100, c.speedBefore); // between two targets, far from both
        race.g.at(1, 1).energy = static_cast<Int>(c.energyBefore);
        race.g.at(1, 1).durability = static_cast<Int>(c.durabilityBefore);
        race.holdOnly(1, speedCard(c.card));
        race.h.keys.type("4").press();
        playTurn(race.ctx);
        const TurnRecord& now = race.g.at(1, 1);
        const std::string label = "level " + std::to_string(c.ruleLevel) + " card " +
                                  std::to_string(c.card) + " energy " +
                                  std::to_string(c.energyBefore);
        EXPECT_FLOAT_EQ(now.speed, c.speedAfter) << label;
        EXPECT_FLOAT_EQ(now.position, 100 + c.moved) << label;
        EXPECT_EQ(now.energy, c.energyAfter) << label;
        EXPECT_EQ(now.durability, c.durabilityAfter) << label;
        EXPECT_EQ(now.speedChange, static_cast<Int>(c.speedAfter - c.speedBefore)) << label;
        EXPECT_EQ(race.g.turnPhase, 2) << label;
        // The announcement names the card as it lay in the hand.
        const std::string name = c.card > 0 ? "加速" : (c.card < 0 ? "減速" : "加減速０");
        EXPECT_TRUE(race.onScreen("ﾌﾟﾚｰﾔｰ 1:あなた は")) << label;
        EXPECT_TRUE(race.onScreen("４／" + name)) << label;
        const std::string shortage = "燃料がたりないため 加減速 のうち" +
                                     std::to_string(c.energyBefore) + "だけ有効になりました";
        EXPECT_EQ(race.onScreen(shortage), c.shortOfFuel) << label << "\n" << race.h.screenText();
        // The forecast goes on at the new speed.
        EXPECT_FLOAT_EQ(race.g.at(1, 2).position, now.position + now.speed) << label;
        EXPECT_EQ(race.h.keys.pending(), 0u) << label;
    }
}

TEST(PlayTurn, APlayerOutOfEnergyLosesTheNextTurnAndMovesOn) {
    RaceFixture race(advanced);
    race.standAt(1, 100, 4);
    race.g.at(1, 1).energy = 6;
    race.holdOnly(1, speedCard(15));
    race.h.keys.type("1").press();
    playTurn(race.ctx);
    ASSERT_EQ(race.g.at(1, 1).energy, 0);
    ASSERT_FLOAT_EQ(race.g.at(1, 1).speed, 10);

    race.g.turn = 2;
    carryOverTurn(race.ctx, 0);
    const auto handBefore = race.g.players[1].hand;
    race.h.keys
        .check([&] {
            EXPECT_TRUE(race.onScreen("プレーヤー 1は"));
            EXPECT_TRUE(race.onScreen("エネルギーが０以下です。行動できません。"));
            EXPECT_TRUE(race.onScreen("　エネルギー回復 0→10"));
        })
        .press();
    playTurn(race.ctx);
    const TurnRecord& now = race.g.at(1, 2);
    EXPECT_EQ(now.energy, 10);
    EXPECT_FLOAT_EQ(now.speed, 10);
    EXPECT_FLOAT_EQ(now.position, race.g.at(1, 1).position + 10);
    EXPECT_EQ(now.speedChange, 0);
    EXPECT_EQ(race.g.turnPhase, 2);
    for (int s = 1; s <= handSize; ++s)
        EXPECT_EQ(race.g.players[1].hand[s].value, handBefore[s].value) << "no card is drawn";
    EXPECT_EQ(race.h.keys.pending(), 0u);
}

struct ExhaustedCase {
    int energy;
    int durability;
    const char* first;
    const char* second;
    int energyAfter;
    int durabilityAfter;
};

TEST(PlayTurn, DurabilityRecoversByTwentyAndWinsOverEnergyInTheMessage) {
    const ExhaustedCase cases[] = {
        {50, -10, "耐久度が０以下です。行動できません。", "　耐久度回復 -10→10", 50, 20},
        {-5, 0, "耐久度が０以下です。行動できません。", "　耐久度回復 0→20", 5, 30},
        {-3, 40, "エネルギーが０以下です。行動できません。", "　エネルギー回復 -3→7", 7, 50},
    };
    for (const ExhaustedCase& c : cases) {
        RaceFixture race(advanced);
        race.standAt(1, 100, 3);
        race.g.at(1, 1).energy = static_cast<Int>(c.energy);
        race.g.at(1, 1).durability = static_cast<Int>(c.durability);
        race.h.keys.press();
        playTurn(race.ctx);
        EXPECT_TRUE(race.onScreen(c.first)) << c.second;
        EXPECT_TRUE(race.onScreen(c.second)) << race.h.screenText();
        EXPECT_EQ(race.onScreen("エネルギー回復"), c.durability > 0) << c.second;
        EXPECT_EQ(race.g.at(1, 1).energy, c.energyAfter) << c.second;
        EXPECT_EQ(race.g.at(1, 1).durability, c.durabilityAfter) << c.second;
        EXPECT_FLOAT_EQ(race.g.at(1, 1).position, 103) << c.second;
    }
}

TEST(PlayTurn, ACommandOrAnInvalidChoiceAsksAgainAndTheCardIsPlayedOnce) {
    for (const char* first : {"S", "9", "X", ""}) {
        RaceFixture race(beginner);
        race.standAt(1, 100, 2);
        race.holdOnly(1, speedCard(3));
        // A spare key for the score screen becomes a blank before the "2".
        race.h.keys.type(first).press().type("2").press();
        playTurn(race.ctx);
        EXPECT_FLOAT_EQ(race.g.at(1, 1).speed, 5) << "first \"" << first << "\"";
        EXPECT_FLOAT_EQ(race.g.at(1, 1).position, 103.5f) << "first \"" << first << "\"";
        EXPECT_EQ(race.h.keys.pending(), 0u) << "first \"" << first << "\"";
    }
}

// The question stands on the window line after the prompt, inside the frame;
// answered "no", the prompt is back as it was, with what had been typed.
TEST(PlayTurn, ACtrlCAtTheCardPromptAnsweredNoGoesOnWithThePrompt) {
    const char* question = "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)";
    struct Way {
        const char* name;
        const char* typedBefore; // the card typed before the Ctrl+C
        const char* typedAfter;  // and after the "no"
    };
    const Way ways[] = {{"before typing", "", "1"}, {"after a digit", "1", ""}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RaceFixture race(beginner);
        race.standAt(1, 100, 2);
        race.holdOnly(1, speedCard(3));
        std::string before;
        int row = 0, column = 0;
        race.h.keys.check([&] {
            const int at = race.h.findInRow(cursorRow(race.ctx), "どのカードを切りますか？ ");
            ASSERT_NE(at, 0) << race.h.screenText();
            EXPECT_EQ(cursorColumn(race.ctx), at + 25);
        });
        for (const char* c = way.typedBefore; *c; ++c)
            race.h.keys.key(Key::character(std::string(1, *c)));
        race.h.keys
            .check([&] {
                before = race.h.screenText();
                row = cursorRow(race.ctx);
                column = cursorColumn(race.ctx);
            })
            .interrupt();
        race.h.keys
            .check([&] {
                EXPECT_EQ(race.h.row(row + 1), "| " + std::string(question) + "?         |")
                    << race.h.screenText();
                EXPECT_EQ(race.h.row(row + 2).rfind("+-", 0), 0u) << "the frame stays whole";
            })
            .type("n");
        race.h.keys.check([&] {
            EXPECT_EQ(race.h.screenText(), before);
            EXPECT_EQ(cursorRow(race.ctx), row);
            EXPECT_EQ(cursorColumn(race.ctx), column);
        });
        race.h.keys.type(way.typedAfter).press();
        playTurn(race.ctx);
        EXPECT_FLOAT_EQ(race.g.at(1, 1).speed, 5) << "the card is played once";
        EXPECT_FLOAT_EQ(race.g.at(1, 1).position, 103.5f);
        EXPECT_EQ(race.h.keys.pending(), 0u);
    }
}

// At the key after an announcement the question takes the window's next
// empty line, its answer inside the frame; answered "no", the screen is as it
// was and the same key is still awaited.
TEST(PlayTurn, ACtrlCAtTheKeyAfterAnAnnouncementAsksInsideTheWindow) {
    const char* question = "[CTRL]+[C]ｷｰが押されました、ゲームを中断しますか？(Y/OTHER)";
    RaceFixture race(beginner, targetCourse, 2);
    race.g.currentPlayer = 2;
    race.standAt(2, 100, 2);
    race.holdOnly(2, speedCard(0));
    std::string before;
    int row = 0;
    race.h.keys
        .check([&] {
            before = race.h.screenText();
            row = cursorRow(race.ctx);
            EXPECT_EQ(race.h.row(row), "|" + std::string(70, ' ') + "|") << before;
        })
        .interrupt();
    race.h.keys
        .check([&] {
            EXPECT_EQ(race.h.row(row), "| " + std::string(question) + "?         |")
                << race.h.screenText();
            EXPECT_EQ(race.h.row(24).rfind("+-", 0), 0u) << "the frame stays whole";
        })
        .type("n");
    race.h.keys.check([&] { EXPECT_EQ(race.h.screenText(), before); }).press();
    playTurn(race.ctx);
    EXPECT_FLOAT_EQ(race.g.at(2, 1).position, 102);
    EXPECT_EQ(race.h.keys.pending(), 0u);
}

TEST(PlayTurn, AComputerPlayerWaitsForAKeyAfterItsAnnouncement) {
    RaceFixture race(beginner, targetCourse, 2);
    race.g.currentPlayer = 2;
    race.standAt(2, 100, 2);
    race.holdOnly(2, speedCard(0));
    EXPECT_THROW(playTurn(race.ctx), ScriptExhausted);

    RaceFixture again(beginner, targetCourse, 2);
    again.g.currentPlayer = 2;
    again.standAt(2, 100, 2);
    again.holdOnly(2, speedCard(0));
    again.h.keys.press();
    playTurn(again.ctx);
    EXPECT_EQ(again.g.turnPhase, 2);
    EXPECT_FLOAT_EQ(again.g.at(2, 1).position, 102);
    EXPECT_TRUE(again.onScreen("ﾌﾟﾚｰﾔｰ 2:ぺるねちゃん は"));
}

TEST(CarryOverTurn, NewTurnCopiesEveryPlayerAndRenewsTheForecastOfTheCurrentOne) {
    RaceFixture race(advanced, targetCourse, 3);
    race.g.turn = 5;
    for (int p = 1; p <= 3; ++p) {
        TurnRecord& before = race.g.at(p, 4);
        before.position = static_cast<Real>(10 * p);
        before.speed = static_cast<Real>(p) + 0.5f;
        before.energy = static_cast<Int>(100 + p);
        before.durability = static_cast<Int>(50 + p);
        before.attackPoints = static_cast<Int>(p);
        before.damagePoints = static_cast<Int>(2 * p);
    }
    race.g.currentPlayer = 1;
    carryOverTurn(race.ctx, 0);
    for (int p = 1; p <= 3; ++p) {
        const TurnRecord& now = race.g.at(p, 5);
        EXPECT_FLOAT_EQ(now.speed, static_cast<Real>(p) + 0.5f);
        EXPECT_FLOAT_EQ(now.position, static_cast<Real>(10 * p) + static_cast<Real>(p) + 0.5f);
        EXPECT_EQ(now.energy, 100 + p);
        EXPECT_EQ(now.durability, 50 + p);
        EXPECT_EQ(now.attackPoints, p);
        EXPECT_EQ(now.damagePoints, 2 * p);
        EXPECT_EQ(now.damagePenalty, static_cast<int>(2 * p * 1.2 + 0.5)) << "scores recomputed";
    }
    for (int u = 6; u <= 25; ++u)
        EXPECT_FLOAT_EQ(race.g.at(1, u).position, race.g.at(1, u - 1).position + 1.5f);
    EXPECT_FLOAT_EQ(race.g.at(2, 6).position, 0) << "only the current player's forecast";

    // After a move only the forecast of the player who moved is renewed.
    race.g.currentPlayer = 2;
    race.g.at(2, 5).speed = -4;
    race.g.at(3, 5).energy = 7;
    carryOverTurn(race.ctx, afterMove);
    EXPECT_EQ(race.g.at(3, 5).energy, 7);
    EXPECT_FLOAT_EQ(race.g.at(2, 25).position, race.g.at(2, 5).position - 4 * 20);
}

} // namespace
} // namespace zelkora::testing

namespace zelkora::testing {
namespace {

// The move itself: the new speed, the mean of the old and the new speed as
// the step, and one log line with both positions in the real number form
// (shortest form, at most 7 digits, no zero before the point, a blank before
// a value of 0 or more).
TEST(MovePlayer, LogsOnlyTheMoveInTheRealNumberForm) {
    struct Case {
        Real position, speed;
        int change;
        Real newSpeed, newPosition;
        const char* logged;
    };
    const Case cases[] = {
        {12.5f, 5, 5, 10, 20, " 位置 12.5→ 20"},
        {0.5f, 0, -3, -3, -1, " 位置 .5→-1"},
        {-0.25f, 0, 0, 0, -0.25f, " 位置-.25→-.25"},
        {1234.567f, 1, 0, 1, 1235.567f, " 位置 1234.567→ 1235.567"},
        {499, -1, 2, 1, 499, " 位置 499→ 499"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        RaceFixture race(training);
        race.standAt(1, c.position, c.speed);
        race.g.at(1, 1).speedChange = static_cast<Int>(c.change);
        const std::string screen = race.h.screenText();
        movePlayer(race.ctx);
        EXPECT_EQ(race.g.at(1, 1).speed, c.newSpeed);
        EXPECT_EQ(race.g.at(1, 1).position, c.newPosition);
        EXPECT_EQ(race.logLines(), std::vector<std::string>{c.logged});
        EXPECT_EQ(race.h.screenText(), screen) << "the move is logged, not shown";
    }
}

} // namespace
} // namespace zelkora::testing
