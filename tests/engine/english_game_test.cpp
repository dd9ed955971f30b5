// Whole games in English: every screen free of Japanese from the game
// itself, and the same race as in Japanese, number for number.
#include "platform/catalog.h"
#include "session/scripted_games.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace zelkora::testing {
namespace {

// Every screen the game waited on, as UTF-8.
using Screens = std::vector<std::string>;

void speakEnglish(GameHarness& h) {
    h.ctx.catalog = Catalog::builtIn("en");
    ASSERT_NE(h.ctx.catalog, nullptr);
}

// From the title to the advanced game, player 1 made a computer player too:
// three computer players race with their thinking shown (-E).
void setUpAdvancedComputerRace(GameHarness& h, Screens& screens) {
    h.machine.commandLine = "-E";
    auto look = [&] { screens.push_back(h.screenText()); };
    h.keys.check(look).press().check(look).type("4");
    // The setup: player 1 becomes a computer player; then it is accepted.
    for (const char* answer : {"1", "3", "1", "2"})
        h.keys.check(look).type(answer);
    h.keys.check(look).enter();
}

// Takes every key wait of the race with a key, keeping the screen of each,
// until the game menu comes back after the race.
void watchUntilTheMenu(GameHarness& h, Screens& screens) {
    for (int i = 0; i < 20000; ++i)
        h.keys
            .check([&] {
                screens.push_back(h.screenText());
                if (screens.back().find("(1-4,9)") != std::string::npos) throw ScriptExhausted{};
            })
            .press();
}

// Plays the advanced race; returns its screens and leaves its log in the
// harness's directory.
Screens playAdvancedRace(GameHarness& h) {
    Screens screens;
    setUpAdvancedComputerRace(h, screens);
    watchUntilTheMenu(h, screens);
    EXPECT_FALSE(h.runProgram());
    return screens;
}

void expectNoJapanese(const Screens& screens) {
    for (const std::string& screen : screens) {
        std::string found = firstJapanese(screen);
        EXPECT_TRUE(found.empty()) << "\"" << found << "\" on the screen:\n" << screen;
        if (!found.empty()) return;
    }
}

bool anyScreenShows(const Screens& screens, std::string_view text) {
    for (const std::string& screen : screens)
        if (screen.find(text) != std::string::npos) return true;
    return false;
}

// The numbers of each line of a log (full-width digits read as digits).
std::vector<std::vector<std::string>> numbersOf(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> all;
    for (const std::string& utf8Line : lines) {
        std::string line;
        for (std::size_t i = 0; i < utf8Line.size(); ++i) {
            // Full-width digits are U+FF10..U+FF19: EF BC 90..99.
            if (utf8Line.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < utf8Line.size() &&
                static_cast<unsigned char>(utf8Line[i + 2]) >= 0x90 &&
                static_cast<unsigned char>(utf8Line[i + 2]) <= 0x99) {
                line.push_back(static_cast<char>('0' + (utf8Line[i + 2] - '\x90')));
                i += 2;
            } else {
                line.push_back(utf8Line[i]);
            }
        }
        std::vector<std::string> numbers;
        for (std::size_t i = 0; i < line.size();) {
            if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
                ++i;
                continue;
            }
            std::size_t end = i;
            auto digitAt = [&](std::size_t k) {
                return k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]));
            };
            while (digitAt(end) || (line[end] == '.' && digitAt(end + 1)))
                ++end;
            bool negative = i > 0 && line[i - 1] == '-';
            numbers.push_back((negative ? "-" : "") + line.substr(i, end - i));
            i = end;
        }
        all.push_back(numbers);
    }
    return all;
}

TEST(EnglishGame, AnAdvancedRaceOfComputerPlayersIsAllEnglish) {
    GameHarness h;
    speakEnglish(h);
    Screens screens = playAdvancedRace(h);
    ASSERT_EQ(h.ctx.state.gameOver, 1) << "the race ran to its end";
    expectNoJapanese(screens);
    for (const char* text : {"Stop just short of the goal!", "Choose a game (^^)",
                             "Course:", "About the settings", "Computer player", "What to change?",
                             "Player 1 is now a", "Who?(1-3)", "The computer players say hello",
                             "E Pe>", "Laser shot PL.", "Final results", "Final ranking"})
        EXPECT_TRUE(anyScreenShows(screens, text)) << text;
    for (const std::string& line : h.fileLines("ZELKORA.LOG")) {
        std::string found = firstJapanese(line);
        EXPECT_TRUE(found.empty()) << "\"" << found << "\" in the log: " << line;
    }
    std::string log = h.fileBytes("ZELKORA.LOG");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\r'), std::count(log.begin(), log.end(), '\n'));
}

TEST(EnglishGame, TheSameSeedPlaysTheSameRaceInBothLanguages) {
    GameHarness japanese(4242), english(4242);
    speakEnglish(english);
    playAdvancedRace(japanese);
    playAdvancedRace(english);
    const std::vector<std::string> jaLog = japanese.fileLines("ZELKORA.LOG");
    const std::vector<std::string> enLog = english.fileLines("ZELKORA.LOG");
    ASSERT_GT(jaLog.size(), 100u);
    ASSERT_EQ(enLog.size(), jaLog.size());
    EXPECT_NE(enLog, jaLog);
    const auto jaNumbers = numbersOf(jaLog), enNumbers = numbersOf(enLog);
    for (std::size_t i = 0; i < jaLog.size(); ++i)
        EXPECT_EQ(enNumbers[i], jaNumbers[i]) << "line " << i + 1 << ":\n"
                                              << jaLog[i] << "\n"
                                              << enLog[i];
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(english.ctx.state.ranking[p], japanese.ctx.state.ranking[p]);
        EXPECT_EQ(english.ctx.state.at(p, english.ctx.state.turn).score,
                  japanese.ctx.state.at(p, japanese.ctx.state.turn).score);
    }
}

TEST(EnglishGame, AHumanPlaysTheTrainingGameInEnglish) {
    GameHarness h;
    speakEnglish(h);
    Screens screens;
    chooseTraining(h.keys);
    playAlone(h.keys);
    h.keys.enter();
    for (int t = 0; t < trainingTurns; ++t)
        h.keys.check([&] { screens.push_back(h.screenText()); })
            .type("1")
            .check([&] { screens.push_back(h.screenText()); })
            .press();
    h.keys.check([&] { screens.push_back(h.screenText()); });
    leaveResultsAsLast(h.keys);
    h.keys.check([&] { screens.push_back(h.screenText()); });
    EXPECT_FALSE(h.runProgram());
    EXPECT_EQ(h.keys.pending(), 0u);
    expectNoJapanese(screens);
    for (const char* text : {"Which card to play?", "Player 1  You  to play", "Card>1/",
                             "Player 1:You played 1/", "Final results", "Stop just short"})
        EXPECT_TRUE(anyScreenShows(screens, text)) << text;
}

} // namespace
} // namespace zelkora::testing
