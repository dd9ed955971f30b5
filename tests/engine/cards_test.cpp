#include "engine/cards.h"

#include "display/console.h"
#include "display/title_screens.h"
#include "support/race_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zelkora::testing {
namespace {

TEST(CardName, SpeedCardsCarryTheirValueInFullWidth) {
    struct Case {
        Card card;
        const char* name;
        int colour;
    };
    const Case cases[] = {
        {speedCard(5), "加速５", 2},       {speedCard(19), "加速１９", 2},
        {speedCard(0), "加減速０", 3},     {speedCard(-5), "減速－５", 6},
        {speedCard(-12), "減速－１２", 6}, {laserCard(), "レーザー", 4},
    };
    for (const Case& c : cases) {
        RaceFixture race(advanced);
        race.g.players[1].hand[4] = c.card;
        EXPECT_EQ(utf8(cardName(race.ctx, 1, 4)), c.name);
        EXPECT_EQ(cardColour(race.ctx, 1, 4), c.colour) << c.name;
    }
}

struct HandCase {
    std::vector<Card> before;
    std::vector<Card> after;
};

bool sameCard(const Card& a, const Card& b) {
    return a.kind == b.kind && a.value == b.value;
}

TEST(SortHand, OrdersByValueAndLeavesEqualValuesWhereTheExchangesPutThem) {
    const Card l = laserCard();
    const HandCase cases[] = {
        {{speedCard(-3), l, speedCard(7), speedCard(0), speedCard(9), speedCard(8), speedCard(5),
          speedCard(4)},
         {speedCard(-3), l, speedCard(0), speedCard(4), speedCard(5), speedCard(7), speedCard(8),
          speedCard(9)}},
        // The braking card moves the zero speed card behind the laser.
        {{speedCard(0), speedCard(5), l, speedCard(-1), speedCard(9), speedCard(8), speedCard(6),
          speedCard(7)},
         {speedCard(-1), l, speedCard(0), speedCard(5), speedCard(6), speedCard(7), speedCard(8),
          speedCard(9)}},
    };
    for (const HandCase& c : cases) {
        RaceFixture race(advanced);
        for (int s = 1; s <= handSize; ++s)
            race.g.players[1].hand[s] = c.before[static_cast<std::size_t>(s - 1)];
        sortHand(race.ctx);
        for (int s = 1; s <= handSize; ++s) {
            const Card& got = race.g.players[1].hand[s];
            const Card& want = c.after[static_cast<std::size_t>(s - 1)];
            EXPECT_TRUE(sameCard(got, want)) << "slot " << s << ": " << got.kind << got.value
                                             << " instead of " << want.kind << want.value;
        }
    }
}

TEST(RefillCard, TrainingAndBeginnerGamesDealSpeedCardsOnly) {
    for (int level : {training, beginner}) {
        RaceFixture race(level);
        int braking = 0, accelerating = 0;
        const int draws = 3000;
        for (int n = 0; n < draws; ++n) {
            race.g.chosenCard = static_cast<Int>(1 + n % handSize);
            refillCard(race.ctx);
            const auto& hand = race.g.players[1].hand;
            for (int s = 2; s <= handSize; ++s)
                ASSERT_LE(hand[s - 1].value, hand[s].value) << "the new card is sorted in";
            for (const Card& card : hand) {
                ASSERT_EQ(card.kind, "S") << "rule level " << level;
                ASSERT_GE(card.value, -19);
                ASSERT_LE(card.value, 19);
            }
            braking += hand[1].value < 0;
            accelerating += hand[handSize].value > 0;
        }
        EXPECT_GT(braking, draws / 2);
        EXPECT_GT(accelerating, draws / 2);
    }
}

TEST(RefillCard, DealsLasersFourTimesInTenInTheAdvancedGame) {
    RaceFixture race(advanced);
    int lasers = 0;
    const int draws = 4000;
    for (int n = 0; n < draws; ++n) {
        race.holdOnly(1, speedCard(19)); // the new card sorts in before these
        race.g.chosenCard = 8;
        refillCard(race.ctx);
        lasers += race.g.players[1].hand[1].kind == "L";
    }
    EXPECT_GT(lasers, draws * 35 / 100);
    EXPECT_LT(lasers, draws * 45 / 100);
}

struct PromptCase {
    const char* typed;
    int inputResult;
    int chosenCard; // when a card is chosen
};

TEST(ChooseCard, TheHumanPromptReadsASlotNumberOrACommand) {
    const PromptCase cases[] = {
        {"3", 0, 3}, {" 3 ", 0, 3}, {"8", 0, 8}, {"1", 0, 1}, {"2.6", 0, 3}, {"2.5", 0, 2},
        {"0", 2, 0}, {"9", 2, 0},   {"", 2, 0},  {"X", 2, 0}, {"-1", 2, 0},  {"5X", 0, 5},
        {"h", 1, 0}, {" H ", 1, 0}, {"s", 1, 0}, {"m", 1, 0},
    };
    for (const PromptCase& c : cases) {
        RaceFixture race(beginner);
        race.g.chosenCard = 7;
        // The keys that end the rules and their pages, or the memory screen.
        race.h.keys.type(c.typed).press(1 + static_cast<int>(rulesPages(race.ctx).size()));
        chooseCard(race.ctx);
        EXPECT_EQ(race.g.inputResult, c.inputResult) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(race.g.chosenCard, c.chosenCard == 0 ? 7 : c.chosenCard)
            << "typed \"" << c.typed << "\"";
        if (c.inputResult != 1) {
            // The typed text follows the prompt and its single blank directly.
            std::string echo = "どのカードを切りますか？ " + std::string(c.typed);
            echo.erase(echo.find_last_not_of(' ') + 1);
            EXPECT_TRUE(race.onScreen(echo)) << race.h.screenText();
        }
    }
}

TEST(ChooseCard, HelpAndMemoryCommandsShowTheirScreens) {
    RaceFixture help(beginner);
    help.h.keys.type("h").check([&] { EXPECT_TRUE(help.onScreen("ルールの説明")); });
    help.h.keys.press(1 + static_cast<int>(rulesPages(help.ctx).size()));
    chooseCard(help.ctx);
    EXPECT_EQ(help.h.keys.pending(), 0u);

    RaceFixture memory(beginner);
    memory.h.keys.type("M")
        .check([&] {
            EXPECT_TRUE(memory.onScreen("－－メモリテスト:M－－"));
            EXPECT_TRUE(memory.onScreen("＞いわゆる、隠しコマンドです。"));
        })
        .press();
    chooseCard(memory.ctx);
    EXPECT_EQ(memory.h.keys.pending(), 0u);
}

// The computer's choice takes the slot its rules name, in a sorted hand,
// without a key and without a word on the screen.
TEST(ChooseCard, AComputerPlayerChoosesWithoutTheKeyboard) {
    struct Case {
        const char* what;
        int turn;
        Real position;
        int slot;
    };
    const Case cases[] = {
        {"the start of the race takes the fastest card", 1, 0, 8},
        {"past the goal takes the strongest brake", 1, 5000, 1},
        {"past the goal in the middle of the race", 12, 5000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceFixture race(beginner, targetCourse, 2);
        race.g.turn = static_cast<Int>(c.turn);
        race.g.currentPlayer = 2;
        race.standAt(2, c.position, 0);
        const std::vector<Card> hand{speedCard(-9), speedCard(-3), speedCard(0), speedCard(1),
                                     speedCard(4),  speedCard(6),  speedCard(8), speedCard(12)};
        for (int s = 1; s <= handSize; ++s)
            race.g.players[2].hand[s] = hand[static_cast<std::size_t>(s - 1)];
        const std::string before = race.h.screenText();
        race.g.inputResult = 2;
        chooseCard(race.ctx);
        EXPECT_EQ(race.g.inputResult, 0);
        EXPECT_EQ(race.g.chosenCard, c.slot);
        EXPECT_EQ(race.h.keys.waits, 0);
        EXPECT_EQ(race.h.screenText(), before);
    }
}

// The first hand is dealt unsorted; a computer player's turn sorts it before
// the choice, so its opening card is the fastest it holds.
TEST(ChooseCard, AComputerPlayerChoosesFromItsHandInAscendingOrder) {
    RaceFixture race(beginner, targetCourse, 2);
    race.g.currentPlayer = 2;
    const std::vector<Card> dealt{speedCard(3), speedCard(9), speedCard(0), speedCard(5),
                                  speedCard(1), speedCard(9), speedCard(7), speedCard(2)};
    for (int s = 1; s <= handSize; ++s)
        race.g.players[2].hand[s] = dealt[static_cast<std::size_t>(s - 1)];
    race.h.keys.press(10);
    playTurn(race.ctx);
    EXPECT_EQ(race.g.chosenCard, 8);
    EXPECT_EQ(race.g.at(2, 1).speedChange, 9);
    // The other seven dealt cards stay beside the new one, still in order.
    std::vector<Int> now;
    for (int s = 1; s <= handSize; ++s)
        now.push_back(race.g.players[2].hand[s].value);
    EXPECT_TRUE(std::is_sorted(now.begin(), now.end()));
    for (int kept : {0, 1, 2, 3, 5, 7, 9}) {
        auto at = std::find(now.begin(), now.end(), kept);
        ASSERT_NE(at, now.end()) << "card " << kept << " was kept";
        now.erase(at);
    }
}

TEST(ShowHand, ThreeLinesOfPromptAndCardsInTheirColours) {
    RaceFixture race(advanced, targetCourse, 2);
    race.g.currentPlayer = 2;
    const std::vector<Card> hand{speedCard(-12), laserCard(),  speedCard(0),  speedCard(3),
                                 speedCard(5),   speedCard(9), speedCard(11), speedCard(19)};
    for (int s = 1; s <= handSize; ++s)
        race.g.players[2].hand[s] = hand[static_cast<std::size_t>(s - 1)];
    showHand(race.ctx);
    const std::string prompt = "プレーヤー２  ぺるね  の番です  (S:得点 H:HELP CTRL+C:ｹﾞｰﾑ中断)";
    const std::string first = "ｶｰﾄﾞ>１／減速－１２ ２／レーザー   ３／加減速０   ４／加速３";
    const std::string second = "     ５／加速５     ６／加速９     ７／加速１１   ８／加速１９";
    EXPECT_TRUE(race.onScreen(prompt)) << race.h.screenText();
    EXPECT_TRUE(race.onScreen(first)) << race.h.screenText();
    EXPECT_TRUE(race.onScreen(second)) << race.h.screenText();
    for (int r = 1; r <= 25; ++r) {
        if (int at = race.h.findInRow(r, "１／減速"); at > 0) {
            EXPECT_EQ(race.h.colourAt(r, at), 6);
            EXPECT_EQ(race.h.colourAt(r, race.h.findInRow(r, "２／レーザー")), 4);
            EXPECT_EQ(race.h.colourAt(r, race.h.findInRow(r, "３／加減速")), 3);
            EXPECT_EQ(race.h.colourAt(r, race.h.findInRow(r, "４／加速")), 2);
            EXPECT_EQ(race.h.colourAt(r, race.h.findInRow(r, "ｶｰﾄﾞ>")), 7);
        }
    }
}

} // namespace
} // namespace zelkora::testing
