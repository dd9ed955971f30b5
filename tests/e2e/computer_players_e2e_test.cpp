#include "e2e/tmux_session.h"
#include "e2e/whole_game_support.h"

#include "platform/text/text_encoding.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace zelkora::testing {
namespace {

using namespace std::chrono_literals;

// A character of our own: a comment, the names and some speech lines.
const std::array<std::pair<const char*, const char*>, 10> entries{{
    {"NAME", "テストくん"},
    {"SNAME", "テスト"},
    {"PMSUP", "いくよー"},
    {"PMSKEEP", "このまま"},
    {"PMSDOWN", "とまれー"},
    {"PMHELLO", "よろしくね"},
    {"PMKRTOP", "やったね"},
    {"PMKRMID", "まあまあ"},
    {"PMKRLAST", "くやしい"},
    {"PMTOK", "とったよ"},
}};

std::string characterFileBytes() {
    std::string text = "REM テスト用のキャラクタです\r\n";
    for (const auto& [key, value] : entries)
        text += std::string(key) + "=" + value + "\r\n";
    text += "PMTNG=だめだった\r\n";
    return utf8ToCp932(text).value();
}

std::string said(const std::string& line) {
    return "  テスト「" + line + "」";
}

// A human plays against two computer players, one of them read from a
// character file named in lower case on the command line.
TEST(ComputerPlayers, AGameAgainstACharacterFromAFile) {
    TempDir dir;
    {
        std::ofstream out(dir.path() / "testkun.chd", std::ios::binary);
        out << characterFileBytes();
    }
    TmuxSession s(std::string(ZELKORA_BINARY) + " -2testkun.chd -N3", dir.path());

    ASSERT_TRUE(s.waitFor("ゴール寸前でとめる「寸止め」ゲーム", 20s)) << s.screen();
    ASSERT_TRUE(s.waitFor("HITANY"));
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "2");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    std::string setup = s.screen();
    EXPECT_TRUE(contains(setup, "  ちょっと上をめざしたいあなたに")) << setup;
    EXPECT_TRUE(contains(setup, "参加人数は 3 人です")) << setup;
    auto second = rowWith(setup, "２／");
    ASSERT_TRUE(second) << setup;
    EXPECT_TRUE(contains(*second, "２／テストくん")) << setup;
    EXPECT_TRUE(contains(*second, "コンピュータプレーヤー")) << setup;
    EXPECT_TRUE(contains(rowWith(setup, "１／").value_or(""), "人間")) << setup;
    s.key("Enter");

    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    std::string greeting = s.screen();
    EXPECT_TRUE(contains(greeting, said("よろしくね"))) << greeting;
    EXPECT_TRUE(contains(greeting, "ﾌﾟﾚｰﾔｰ 2")) << greeting;

    // Play as a person would: a card at the card prompt, a key at any
    // other stop, each time after the screen has settled on what changed.
    const std::array<int, 5> slots{8, 1, 5, 3, 6};
    std::size_t cards = 0;
    std::string screen = greeting;
    s.type("x");
    auto deadline = std::chrono::steady_clock::now() + 240s;
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 1500) << screen;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << screen;
        // An unchanged screen means the key came too early and was
        // dropped: look again and act on what is shown.
        screen = nextSteadyScreen(s, screen, 10s).value_or(s.screen());
        if (contains(screen, "結果発表")) break;
        ASSERT_FALSE(contains(screen, "ゴール寸前でとめる")) << "the race ended unseen";
        if (awaitsCard(screen))
            answer(s, std::to_string(slots[cards++ % slots.size()]));
        else
            s.key("Enter");
    }
    EXPECT_GE(cards, 25u);

    ASSERT_TRUE(waitToShow(s, "H I T  A N Y")) << s.screen();
    std::string results = s.screen();
    EXPECT_TRUE(shows(results, "［１．位置ポイント］")) << results;
    EXPECT_TRUE(shows(results, "［２．ターゲット取得ポイント］")) << results;
    EXPECT_TRUE(shows(results, "★★ 結果ランキング発表 ★★")) << results;
    std::map<int, int> playerAt; // place -> player
    for (int place = 1; place <= 3; ++place)
        for (int player = 1; player <= 3; ++player)
            if (shows(results, "RANK " + std::to_string(place) + " PL." + std::to_string(player)))
                playerAt[place] = player;
    ASSERT_EQ(playerAt.size(), 3u) << results;
    std::string lastWord = playerAt[1] == 2   ? "やったね"
                           : playerAt[3] == 2 ? "くやしい"
                                              : "まあまあ";
    EXPECT_TRUE(shows(results, said(lastWord))) << results;

    leaveTheResults(s, playerAt[3] == 1);
    quitFromTheTitle(s);

    GameLogText log = readGameLog(dir.path() / "ZELKORA.LOG");
    EXPECT_TRUE(log.crlfOnly);
    EXPECT_TRUE(log.validCp932);
    const auto& lines = log.lines;
    ASSERT_GT(lines.size(), 8u);
    const std::vector<std::string> opening{"   ☆ﾐ ゲーム開始ですぅ(^^)",
                                           "   ☆ﾐ コンピュータプレーヤーからのあいさつです",
                                           "     ﾌﾟﾚｰﾔｰ 2",
                                           "      " + said("よろしくね"),
                                           "     ﾌﾟﾚｰﾔｰ 3",
                                           "        ろこな「おてやわらかに」",
                                           "☆☆ぴりらかゼルコラ  0.59O ゲームログ☆☆"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), opening);
    EXPECT_TRUE(isDateLine(lines[7])) << lines[7];
    for (const std::string& line : lines)
        EXPECT_FALSE(contains(line, "ぺるね")) << line;

    // Turns: a header, then players 1, 2 and 3, each with one move.
    const std::string resultsTitle = "☆☆☆☆☆☆☆☆☆☆☆☆ 結果発表 ☆☆☆☆☆☆☆☆☆☆☆☆";
    std::size_t at = 8;
    std::array<double, 4> speed{}, position{};
    for (int turn = 1; turn <= 25; ++turn) {
        SCOPED_TRACE("log of turn " + std::to_string(turn));
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at], " ");
        EXPECT_EQ(lines[at + 1], "   --- ﾀｰﾝ  " + std::to_string(turn) + "---");
        at += 2;
        for (int player = 1; player <= 3; ++player) {
            ASSERT_LT(at, lines.size());
            const char* name = player == 1 ? "あなた" : player == 2 ? "テストくん" : "ろこなちゃん";
            ASSERT_EQ(lines[at], "  - PLAYER/ " + std::to_string(player) + ":" + name + "-");
            std::size_t end = at + 1;
            while (end < lines.size() && lines[end].rfind("  - PLAYER/", 0) != 0 &&
                   lines[end] != " " && lines[end] != resultsTitle)
                ++end;
            std::vector<std::string> section(lines.begin() + static_cast<long>(at) + 1,
                                             lines.begin() + static_cast<long>(end));
            ASSERT_FALSE(section.empty());
            auto move = positionMove(section[0]);
            ASSERT_TRUE(move) << section[0];
            std::size_t p = static_cast<std::size_t>(player);
            EXPECT_EQ(move->first, position[p]);
            double newSpeed = 2 * (move->second - move->first) - speed[p];
            if (player == 2) {
                // The character's word on its change of speed comes next.
                ASSERT_GE(section.size(), 2u);
                const char* word = newSpeed > speed[p]    ? "いくよー"
                                   : newSpeed == speed[p] ? "このまま"
                                                          : "とまれー";
                EXPECT_EQ(section[1], said(word));
                for (std::size_t i = 2; i + 1 < section.size(); ++i) {
                    if (section[i] == "      取れました！得点１００点アップ！") {
                        EXPECT_EQ(section[i + 1], said("とったよ"));
                    }
                    if (section[i] == "      スピードオーバー！　取れませんでした") {
                        EXPECT_EQ(section[i + 1], said("だめだった"));
                    }
                }
            }
            speed[p] = newSpeed;
            position[p] = move->second;
            at = end;
        }
    }

    // The final results, each ranked character with its word on its place.
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at], resultsTitle);
    std::vector<std::string> rest(lines.begin() + static_cast<long>(at), lines.end());
    auto rank = std::find(rest.begin(), rest.end(), "★★ 結果ランキング発表 ★★       (位置/ﾀｰｹﾞｯﾄ)");
    ASSERT_NE(rank, rest.end()) << ::testing::PrintToString(rest);
    ++rank;
    for (int place = 1; place <= 3; ++place) {
        ASSERT_NE(rank, rest.end());
        int player = playerAt[place];
        EXPECT_EQ(
            rank->rfind("  RANK " + std::to_string(place) + " PL." + std::to_string(player), 0), 0u)
            << *rank;
        ++rank;
        if (player == 1) continue;
        ASSERT_NE(rank, rest.end());
        const std::map<int, std::array<const char*, 3>> words{
            {2, {"やったね", "まあまあ", "くやしい"}},
            {3, {"やったわ！", "こんなものかしら", "負けちゃいましたワ(;_;)ｳﾙｳﾙ"}}};
        std::string shortName = player == 2 ? "テスト" : "ろこな";
        EXPECT_EQ(*rank, "      " + shortName + "「" +
                             words.at(player)[static_cast<std::size_t>(place - 1)] + "」");
        ++rank;
    }
    EXPECT_EQ(rank, rest.end()) << ::testing::PrintToString(rest);
}

} // namespace
} // namespace zelkora::testing
