// Whole games in English: every screen free of Japanese from the game
// itself, and the same race as in Japanese, number for number.
#include "platform/text/catalog.h"
#include "session/scripted_games.h"
#include "support/game_harness.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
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
                if (screens.back().find(menuPrompt) != std::string::npos) throw ScriptExhausted{};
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

// From the title to the advanced game as it is set up: the human in slot 1
// against the two built-in characters. The human fires every laser it is
// dealt at player 2 with all the energy a shot may take, and otherwise
// brakes once it would pass the goal: lasers, damage, lost turns and
// short energy all come up. Returns the screen of every wait up to the
// game menu after the race; the race's log stays in the harness.
Screens playAdvancedRaceAsHuman(GameHarness& h) {
    Screens screens;
    bool aiming = false;
    std::function<void()> look = [&] {
        screens.push_back(h.screenText());
        const GameState& g = h.ctx.state;
        if (g.gameOver == 1 && screens.back().find("(1-4,9)") != std::string::npos)
            throw ScriptExhausted{};
        const TurnRecord& now = g.at(1, g.turn);
        if (h.keys.wait == WaitKind::Line) {
            int slot = 0;
            for (int c = 1; c <= handSize; ++c)
                if (g.players[1].hand[c].kind == "L") slot = c;
            const Real atTheEnd = now.position + now.speed * static_cast<Real>(25 - g.turn);
            if (slot == 0) slot = atTheEnd > static_cast<Real>(g.rules.goal) ? 1 : handSize;
            aiming = g.players[1].hand[slot].kind == "L";
            h.keys.type(std::to_string(slot));
        } else if (h.keys.wait == WaitKind::Number && aiming) {
            h.keys.type("2");
            aiming = false;
        } else if (h.keys.wait == WaitKind::Number) {
            h.keys.type(std::to_string(std::min<int>(50, now.energy)));
        } else {
            h.keys.press();
        }
        h.keys.check(look);
    };
    h.keys.press().type("4").check([&] { screens.push_back(h.screenText()); }).enter().check(look);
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

// Every line of every screen, and of the log.
std::vector<std::string> linesOf(const Screens& screens, const std::vector<std::string>& log) {
    std::vector<std::string> lines = log;
    for (const std::string& screen : screens)
        for (std::size_t at = 0; at <= screen.size();) {
            std::size_t end = std::min(screen.find('\n', at), screen.size());
            lines.push_back(screen.substr(at, end - at));
            at = end + 1;
        }
    return lines;
}

// The full-width digit of a UTF-8 text that stands right against a Latin
// letter, or empty.
std::string fullWidthDigitAgainstALetter(const std::string& line) {
    auto letter = [&](std::size_t i) {
        return i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]));
    };
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        // Full-width digits are U+FF10..U+FF19: EF BC 90..99.
        bool digit = line.compare(i, 2, "\xEF\xBC") == 0 &&
                     static_cast<unsigned char>(line[i + 2]) >= 0x90 &&
                     static_cast<unsigned char>(line[i + 2]) <= 0x99;
        if (digit && ((i > 0 && letter(i - 1)) || letter(i + 3))) return line.substr(i, 3);
    }
    return {};
}

TEST(EnglishGame, AHumansAdvancedRaceReadsAsEnglish) {
    GameHarness h;
    speakEnglish(h);
    Screens screens = playAdvancedRaceAsHuman(h);
    ASSERT_EQ(h.ctx.state.gameOver, 1) << "the race ran to its end";
    expectNoJapanese(screens);
    const std::vector<std::string> log = h.fileLines("ZELKORA.LOG");
    // The race met what the texts below are about.
    for (const char* text :
         {"1/You             /Human", "Turn 25", "Player 1  You  to play", "Card>1/",
          "Player 1:You played ", "Hit rate:", "(2,3 Cancel:[0]/[RET])", "Laser shot PL.1 You",
          ": hull has run out", "0 or less: no card this turn.", "Not enough energy: only ",
          " - Damage ", "Perune \"", "Rokona \""})
        EXPECT_TRUE(anyScreenShows(screens, text)) << text;
    for (const std::string& line : linesOf(screens, log)) {
        SCOPED_TRACE(line);
        for (int p = 2; p <= 3; ++p) {
            const std::string speaker = utf8(h.ctx.state.players[p].shortName);
            EXPECT_EQ(line.find(speaker + "\""), std::string::npos) << "glued to its speaker";
        }
        EXPECT_EQ(fullWidthDigitAgainstALetter(line), "");
        for (const char* wrong : {"Can't move", "+ Damage", "fell below", "Enemy", "Quit:"})
            EXPECT_EQ(line.find(wrong), std::string::npos) << wrong;
    }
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
