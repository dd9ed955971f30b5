#include "session/command_line.h"

#include "engine/new_game.h"
#include "platform/machine/random_source.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zelkora::testing {
namespace {

struct Outcome {
    int playerCount;
    std::string kinds; // "MCC": the kinds of players 1..3
    std::array<std::string, 3> files;
    std::array<int, 3> fileStates;
    int blinkOff;
    int thinking;
};

struct Case {
    const char* commandLine;
    Outcome expected;
};

const std::array<std::string, 3> noFiles{"", "", ""};
constexpr std::array<int, 3> noStates{0, 0, 0};

Outcome applied(const char* commandLine) {
    GameHarness h;
    h.machine.commandLine = commandLine;
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    applyCommandLine(h.ctx);
    const GameState& g = h.ctx.state;
    Outcome o{g.playerCount, "", {}, {}, g.blinkOff, g.showComputerThinking};
    for (int p = 1; p <= 3; ++p) {
        o.kinds += g.players[p].kind == "MAN" ? 'M' : 'C';
        o.files[static_cast<std::size_t>(p - 1)] = g.players[p].characterFile;
        o.fileStates[static_cast<std::size_t>(p - 1)] = g.players[p].characterFileState;
    }
    return o;
}

void expectOutcome(const Case& c) {
    SCOPED_TRACE(std::string("command line \"") + c.commandLine + "\"");
    Outcome o = applied(c.commandLine);
    EXPECT_EQ(o.playerCount, c.expected.playerCount);
    EXPECT_EQ(o.kinds, c.expected.kinds);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(o.files[i], c.expected.files[i]) << "player " << i + 1;
        EXPECT_EQ(o.fileStates[i], c.expected.fileStates[i]) << "player " << i + 1;
    }
    EXPECT_EQ(o.blinkOff, c.expected.blinkOff);
    EXPECT_EQ(o.thinking, c.expected.thinking);
}

TEST(CommandLine, OptionsAndSeparators) {
    const Case cases[] = {
        {"", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-B -E", {0, "MCC", noFiles, noStates, 1, 1}},
        {"/B/E", {0, "MCC", noFiles, noStates, 1, 1}},
        {"B E", {0, "MCC", noFiles, noStates, 1, 1}},
        {"-B-E", {0, "MCC", noFiles, noStates, 1, 1}},
        {"  --//B  ", {0, "MCC", noFiles, noStates, 1, 0}},
        {"-BLINK", {0, "MCC", noFiles, noStates, 1, 0}},
        {"-X -Z9 -S123 -7A.CHD", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-E0", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-E -E0", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-E2", {0, "MCC", noFiles, noStates, 0, 1}},
        {"-E0.4", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-EX", {0, "MCC", noFiles, noStates, 0, 0}},
    };
    for (const Case& c : cases)
        expectOutcome(c);
}

// The arguments as the game reads them: Shift-JIS in upper case. A
// character without a Shift-JIS form is no help option and no separator.
TEST(CommandLine, ArgumentsBeyondAscii) {
    struct Arguments {
        std::vector<std::string> arguments;
        std::string text;
        std::string file2; // UTF-8
    };
    const Arguments cases[] = {
        {{"-2ぺるね.chd"}, sj("-2ぺるね.CHD"), "ぺるね.CHD"},
        {{"-é"}, sj("-〓"), ""},
        {{"😀"}, sj("〓"), ""},
        {{"-2é.chd", "-E"}, sj("-2〓.CHD -E"), "〓.CHD"},
    };
    for (const Arguments& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(commandLineText(c.arguments), c.text);
        GameHarness h;
        h.machine.commandLine = commandLineText(c.arguments);
        initProgramDefaults(h.ctx);
        EXPECT_FALSE(endOf([&] { applyCommandLine(h.ctx); })) << "no help screen";
        EXPECT_EQ(utf8(h.ctx.state.players[2].characterFile), c.file2);
    }
}

TEST(CommandLine, PlayersAndCharacterFiles) {
    const std::array<int, 3> second{0, 1, 0};
    const Case cases[] = {
        {"-2PERUNEX.CHD", {2, "MCC", {"", "PERUNEX.CHD", ""}, second, 0, 0}},
        {"-N3 -2PERUNEX.CHD", {3, "MCC", {"", "PERUNEX.CHD", ""}, second, 0, 0}},
        {"-2PERUNEX.CHD -N3", {3, "MCC", {"", "PERUNEX.CHD", ""}, second, 0, 0}},
        {"-2PERUNEX.CHD -N1", {1, "MCC", {"", "PERUNEX.CHD", ""}, second, 0, 0}},
        {"-1PERUNEX.CHD", {1, "CCC", {"PERUNEX.CHD", "", ""}, {1, 0, 0}, 0, 0}},
        {"-12", {1, "CCC", {"2", "", ""}, {1, 0, 0}, 0, 0}},
        {"-2", {2, "MCC", noFiles, second, 0, 0}},
        {"-2MY-FILE.CHD", {2, "MCC", {"", "MY", ""}, second, 0, 0}},
        {"-2MY/3B.CHD", {3, "MCC", {"", "MY", "B.CHD"}, {0, 1, 1}, 0, 0}},
        {"-1A.CHD -1B.CHD", {1, "CCC", {"B.CHD", "", ""}, {1, 0, 0}, 0, 0}},
        {"-M123", {3, "MMM", noFiles, noStates, 0, 0}},
        {"-M", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-M4", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-M2", {2, "MMC", noFiles, noStates, 0, 0}},
        {"-MX3", {3, "MCM", noFiles, noStates, 0, 0}},
        {"-M2 -2A.CHD", {2, "MCC", {"", "A.CHD", ""}, second, 0, 0}},
        {"-2A.CHD -M2", {2, "MMC", {"", "A.CHD", ""}, second, 0, 0}},
        {"-N1", {1, "MCC", noFiles, noStates, 0, 0}},
        {"-N5", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-N0", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-NX", {0, "MCC", noFiles, noStates, 0, 0}},
        {"-N2.5", {2, "MCC", noFiles, noStates, 0, 0}},
        {"-N2.6", {3, "MCC", noFiles, noStates, 0, 0}},
        {"-N3 -N1", {1, "MCC", noFiles, noStates, 0, 0}},
        {"-N1 -3A.CHD", {3, "MCC", {"", "", "A.CHD"}, {0, 0, 1}, 0, 0}},
    };
    for (const Case& c : cases)
        expectOutcome(c);
}

TEST(CommandLine, AppliedAgainGivesTheSameAndKeepsAMissingFileGivenUp) {
    GameHarness h;
    h.machine.commandLine = "-2A.CHD -3B.CHD";
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    applyCommandLine(h.ctx);
    h.ctx.state.players[3].characterFileState = -1;
    h.ctx.state.playerCount = 1; // the setup menu may change it; the next pass starts over
    initNewGame(h.ctx);
    applyCommandLine(h.ctx);
    EXPECT_EQ(h.ctx.state.playerCount, 3);
    EXPECT_EQ(h.ctx.state.players[2].characterFileState, 1);
    EXPECT_EQ(h.ctx.state.players[3].characterFileState, -1);
}

TEST(CommandLine, HelpEndsTheProgramAndNothingAfterItIsApplied) {
    GameHarness h;
    h.machine.commandLine = "-B -H -2A.CHD -E";
    initProgramDefaults(h.ctx);
    initNewGame(h.ctx);
    h.keys.press();
    EXPECT_THROW(applyCommandLine(h.ctx), ProgramEnd);
    EXPECT_EQ(h.ctx.state.blinkOff, 1);
    EXPECT_EQ(h.ctx.state.players[2].characterFile, "");
    EXPECT_EQ(h.ctx.state.showComputerThinking, 0);

    GameHarness q;
    q.machine.commandLine = "-?";
    initProgramDefaults(q.ctx);
    q.keys.press();
    EXPECT_THROW(applyCommandLine(q.ctx), ProgramEnd);
}

// The first draws after program start, for a command line and a clock seed.
std::vector<float> firstDraws(const char* commandLine, std::uint32_t clockSeed) {
    GameHarness h(clockSeed);
    h.machine.commandLine = commandLine;
    initProgramDefaults(h.ctx);
    std::vector<float> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(h.machine.random.next());
    return draws;
}

TEST(CommandLine, SeedOptionReplacesTheClock) {
    EXPECT_EQ(firstDraws("-S4711", 1), firstDraws("-S4711", 2));
    EXPECT_EQ(firstDraws("-B/S4711 -E", 3), firstDraws("-S4711", 4));
    EXPECT_EQ(firstDraws("-S1 -S4711", 3), firstDraws("-S4711", 4));
    EXPECT_NE(firstDraws("-S4711", 1), firstDraws("-S4712", 1));
    EXPECT_EQ(firstDraws("-S4294967295", 1), firstDraws("-S4294967295", 2));
    // No usable seed: the clock's seed value decides, as a named seed would.
    for (std::uint32_t clock : {1u, 2u, 4711u}) {
        RandomSource fromClock(clock);
        std::vector<float> expected;
        for (int i = 0; i < 4; ++i)
            expected.push_back(fromClock.next());
        EXPECT_EQ(firstDraws("", clock), expected) << "clock " << clock;
    }
    EXPECT_EQ(firstDraws("", 4711), firstDraws("-S4711", 1));
    for (const char* unusable : {"-S", "-SX", "-S12X", "-S4294967296", "-S99999999999"})
        EXPECT_EQ(firstDraws(unusable, 7), firstDraws("", 7)) << unusable;
}

// Later games of the run go on with the sequence: applying the command line
// before a game does not seed again.
TEST(CommandLine, SeedIsTakenOnceAtProgramStart) {
    std::vector<float> straight = firstDraws("-S99", 1);
    GameHarness h;
    h.machine.commandLine = "-S99";
    initProgramDefaults(h.ctx);
    std::vector<float> interleaved;
    for (int i = 0; i < 4; ++i) {
        interleaved.push_back(h.machine.random.next());
        applyCommandLine(h.ctx);
    }
    EXPECT_EQ(interleaved, straight);
}

} // namespace
} // namespace zelkora::testing

namespace zelkora::testing {
namespace {

struct Replay {
    std::string log;
    std::string screen;
    std::vector<int> hands;
};

// An advanced game of three computer players from program start, as far as
// the keys go.
Replay playSeeded(const char* commandLine, std::uint32_t clockSeed) {
    GameHarness h(clockSeed);
    h.writeFile("A.CHD", "");
    h.machine.commandLine = commandLine;
    h.keys.press().type("4").type("").press(400);
    h.runProgram();
    Replay r{h.fileBytes("ZELKORA.LOG"), h.screenText(), {}};
    for (int p = 1; p <= 3; ++p)
        for (const Card& card : h.ctx.state.players[p].hand)
            r.hands.push_back(card.value);
    return r;
}

TEST(CommandLine, SameSeedAndKeysGiveTheSameGame) {
    Replay first = playSeeded("-S4711 -1A.CHD -N3", 1);
    Replay again = playSeeded("-S4711 -1A.CHD -N3", 2);
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.screen, first.screen);
    EXPECT_EQ(again.hands, first.hands);
    EXPECT_NE(playSeeded("-S4712 -1A.CHD -N3", 1).hands, first.hands);
}

} // namespace
} // namespace zelkora::testing
