/*
 * Plays one training race of 25 turns in a terminal session and checks the game against a second
 * reckoning kept here. Each turn takes a card's value off the screen before the card is played,
 * and speed and position are summed up from those values. The final screen and ZELKORA.LOG must
 * then agree with that sum. The steps share one session and depend on their order: a wait succeeds
 * only once the keys before it have brought the game there, and the log is read after the program
 * has quit.
 */
#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <thread>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// The blank stands where a minus would: 7 gives " 7" and -7 gives "-7".
std::string signedText(int n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

std::string fullWidth(int n) {
    static const std::array<std::string, 10> digits{"０", "１", "２", "３", "４",
                                                    "５", "６", "７", "８", "９"};
    std::string out;
    // The minus is caught first, as it would index outside the table: -12 becomes －１２.
    for (char c : std::to_string(n))
        out += c == '-' ? std::string("－") : digits[static_cast<std::size_t>(c - '0')];
    return out;
}

// The minus stays behind the word: -3 is 減速－３, 12 is 加速１２. cardValueOnScreen reads the same forms
// back.
std::string cardName(int value) {
    if (value == 0) return "加減速０";
    return (value > 0 ? "加速" : "減速") + fullWidth(value);
}

// The mask takes A0 to A3 as the second byte. The arrow ← also begins with E2, but goes on with 86
// and is passed over.
bool hasBraille(const std::string& screen) {
    // U+2800..U+28FF are E2 A0 80 .. E2 A3 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < screen.size(); ++i)
        if (static_cast<unsigned char>(screen[i]) == 0xE2 &&
            (static_cast<unsigned char>(screen[i + 1]) & 0xFC) == 0xA0)
            return true;
    return false;
}

struct Move {
    double from, to;
};

// One person plays a whole training race: cards typed at the prompt, a key
// after each announcement, the results, and out through the menu.
TEST(TrainingGame, APersonPlaysAWholeRaceAndTheLogRecordsIt) {
    // Declared before the session and so destroyed after it: the directory outlasts the session
    // object.
    TempDir dir;
    // A fixed seed: with the clock's, the forecast's marker could stand on
    // the goal's label that the test looks for.
    TmuxSession s(std::string(ZELKORA_BINARY) + " -S2026", dir.path());

    ASSERT_TRUE(s.waitFor("ゴール寸前でとめる「寸止め」ゲーム", 20s)) << s.screen();
    setUpTrainingAlone(s);
    ASSERT_TRUE(s.waitFor("   No:1?"));
    EXPECT_FALSE(rowWith(s.screen(), "２／")) << s.screen();
    s.key("Enter");

    // 25 turns are three rounds of these eight and one more, so turn 25 plays slot 8 again.
    const std::array<int, 8> slots{8, 1, 5, 3, 7, 2, 6, 4};
    double speed = 0, position = 0;
    std::vector<Move> moves;
    for (int turn = 1; turn <= 25; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(s.waitFor("どのカードを切りますか？", 30s)) << s.screen();
        std::string screen = s.screen();
        ASSERT_TRUE(awaitsCard(screen)) << screen;
        if (turn == 1 || turn == 25) {
            // The race chart stands behind the text: tracks and frame in
            // braille dots, the goal label and the turn scale.
            EXPECT_TRUE(shows(screen, "←目標(^^)")) << screen;
            EXPECT_TRUE(contains(screen, "ﾀｰﾝ")) << screen;
            EXPECT_TRUE(hasBraille(screen)) << screen;
            EXPECT_TRUE(shows(screen, "プレーヤー１  あなた  の番です")) << screen;
        }
        int slot = slots[static_cast<std::size_t>(turn - 1) % slots.size()];
        auto value = cardValueOnScreen(screen, slot);
        ASSERT_TRUE(value) << "no card " << slot << " in\n" << screen;
        answer(s, std::to_string(slot));

        ASSERT_TRUE(s.waitFor("を切りました", 30s)) << s.screen();
        EXPECT_TRUE(shows(s.screen(), fullWidth(slot) + "／" + cardName(*value) + "を切りました"))
            << s.screen();
        double newSpeed = speed + *value;
        // The way covered is the mean of old and new speed: from speed 4, a card of 3 gives speed
        // 7 and a move of 5.5. A double holds such halves exactly, so the log can be compared with
        // EXPECT_EQ.
        double newPosition = position + (speed + newSpeed) / 2;
        moves.push_back({position, newPosition});
        speed = newSpeed;
        position = newPosition;
        s.type("x");
    }

    ASSERT_TRUE(s.waitFor("結果発表", 30s)) << s.screen();
    ASSERT_TRUE(waitToShow(s, "H I T  A N Y")) << s.screen();
    std::string results = s.screen();
    EXPECT_TRUE(shows(results, "［１．位置ポイント］")) << results;
    EXPECT_TRUE(shows(results, "★★ 結果ランキング発表 ★★")) << results;
    EXPECT_TRUE(shows(results, "  RANK 1 PL.1あなた   SCORE")) << results;
    char place[16];
    // floor and a bare cast differ below zero: -0.5 gives -1, not 0.
    std::snprintf(place, sizeof place, "%5d", static_cast<int>(std::floor(position)));
    EXPECT_TRUE(shows(results, std::string("位置") + place + "/  500）")) << results;
    EXPECT_EQ(contains(results, "[位置ｵｰﾊﾞｰ]"), position > 500) << results;

    // The only player is also the last one, and a human.
    leaveTheResults(s, true);
    quitFromTheTitle(s);

    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.crlfOnly);
    EXPECT_TRUE(log.validCp932);
    const auto& lines = log.lines;
    // That makes 112 lines. It must be an ASSERT, since the indices below rely on the size.
    ASSERT_EQ(lines.size(), 3u + 25u * 4u + 9u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "   ☆ﾐ ゲーム開始ですぅ(^^)");
    EXPECT_EQ(lines[1], "☆☆ぴりらかゼルコラ  0.59O ゲームログ☆☆");
    EXPECT_TRUE(isDateLine(lines[2])) << lines[2];
    for (int turn = 1; turn <= 25; ++turn) {
        SCOPED_TRACE("log of turn " + std::to_string(turn));
        // Turn 1 starts at index 3, turn 2 at 7 and turn 25 at 99; the nine result lines follow
        // from 103.
        std::size_t at = 3 + static_cast<std::size_t>(turn - 1) * 4;
        EXPECT_EQ(lines[at], " ");
        EXPECT_EQ(lines[at + 1], "   --- ﾀｰﾝ " + signedText(turn) + "---");
        EXPECT_EQ(lines[at + 2], "  - PLAYER/ 1:あなた-");
        auto move = positionMove(lines[at + 3]);
        ASSERT_TRUE(move) << lines[at + 3];
        const Move& expected = moves[static_cast<std::size_t>(turn - 1)];
        EXPECT_EQ(move->first, expected.from) << lines[at + 3];
        EXPECT_EQ(move->second, expected.to) << lines[at + 3];
    }
    std::vector<std::string> final(lines.end() - 9, lines.end());
    EXPECT_EQ(final[0], "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆");
    EXPECT_EQ(final[1], " ");
    EXPECT_EQ(final[2], "［１．位置ポイント］");
    // rfind from 0 can match only at the start, so this tests a prefix and leaves the rest of the
    // line open.
    EXPECT_EQ(final[3].rfind("  PLAYER1 あなた          ", 0), 0u) << final[3];
    EXPECT_TRUE(contains(final[3], std::string("（← 位置") + place + "/  500）")) << final[3];
    EXPECT_EQ(final[4], " ");
    EXPECT_EQ(final[5], " ");
    EXPECT_EQ(final[6], " ");
    EXPECT_EQ(final[7], "★★ 結果ランキング発表 ★★");
    EXPECT_EQ(final[8].rfind("  RANK 1 PL.1あなた   SCORE", 0), 0u) << final[8];
}

} // namespace
} // namespace zelkora::testing
