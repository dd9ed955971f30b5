// The simulator plays the game's own races: the same seed gives the same
// figures however many cores share the work, and each race is the game a
// person gets with that race's seed and the answers it names.
#include "program/race_simulator.h"

#include "engine/game_flow.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "session/command_line.h"
#include "support/file_contents.h"
#include "support/game_harness.h"
#include "support/replay_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace zelkora::testing {
namespace {

struct Simulated {
    std::string table, csv;
    long races = 0;
    bool played = false;
    std::string error;
};

Simulated simulate(SimulationRequest request) {
    Simulated out;
    SimulationTally tally;
    out.csv = csvHeader();
    long lastDone = -1;
    out.played = simulateRaces(
        request,
        [&](const RaceResult& race) {
            tally.add(race);
            out.csv += csvRows(race);
            return true;
        },
        [&](long done) {
            EXPECT_GE(done, lastDone) << "progress only goes forward";
            lastDone = done;
            return true;
        },
        out.error);
    EXPECT_EQ(lastDone, out.played ? request.races : lastDone);
    out.table = tally.table();
    out.races = tally.races();
    return out;
}

SimulationRequest advancedRaces(long races, int jobs) {
    SimulationRequest r;
    r.races = races;
    r.jobs = jobs;
    r.game = 4;
    r.seed = 20261221;
    r.gameArguments = {"-N3"};
    return r;
}

TEST(RaceSimulator, TheSameSeedGivesTheSameFiguresOnOneCoreOrEight) {
    Simulated one = simulate(advancedRaces(12, 1));
    ASSERT_TRUE(one.played) << one.error;
    EXPECT_EQ(one.races, 12);
    Simulated again = simulate(advancedRaces(12, 1));
    Simulated eight = simulate(advancedRaces(12, 8));
    EXPECT_EQ(again.table, one.table);
    EXPECT_EQ(eight.table, one.table);
    EXPECT_EQ(eight.csv, one.csv) << "rows come in the order of the races";

    SimulationRequest other = advancedRaces(12, 8);
    other.seed += 1;
    EXPECT_NE(simulate(other).table, one.table);

    // Three slots, each with its races and the name of its character.
    std::istringstream rows(one.table);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line.rfind("slot  races    wins  win%", 0), 0u) << line;
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_TRUE(std::getline(rows, line));
        EXPECT_EQ(line.rfind("   " + std::to_string(slot) + "     12", 0), 0u) << line;
    }
    EXPECT_FALSE(std::getline(rows, line)) << line;
    EXPECT_EQ(std::count(one.csv.begin(), one.csv.end(), '\n'), 1 + 12 * 3);
}

TEST(RaceSimulator, EachRowAddsUpAndEveryRaceHasOneWinner) {
    SimulationRequest request = advancedRaces(8, 2);
    int winners = 0;
    std::string error;
    ASSERT_TRUE(simulateRaces(
        request,
        [&](const RaceResult& race) {
            EXPECT_EQ(race.players.size(), 3u);
            EXPECT_EQ(race.seed, raceSeed(request.seed, race.race));
            for (const PlayerResult& p : race.players) {
                EXPECT_EQ(p.score, p.position + p.targets + p.attack - p.damage) << p.slot;
                EXPECT_EQ(p.targets, 100 * p.targetsTaken);
                EXPECT_LE(p.lasersHit, p.lasersFired);
                if (p.rank == 1) ++winners;
            }
            return true;
        },
        [](long) { return true; }, error))
        << error;
    EXPECT_EQ(winners, 8);
}

// The game as the program plays it for a person: the menu, the set-up, every
// key an Enter, and out through the menu once the race is over.
std::string logOfTheGame(const std::vector<std::string>& arguments, std::uint32_t seed,
                         std::vector<std::string> answers) {
    answers.push_back(""); // the set-up accepted
    answers.push_back("9");
    HeadlessFrontEnd person(answers);
    TempDirectory dir;
    SystemClock clock;
    Machine machine(person, clock, dir.path());
    machine.commandLine = raceCommandLine(arguments, seed);
    Context ctx(machine);
    ProgramEnd end = runProgram(ctx);
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_FALSE(person.gaveUp());
    return fileContents(dir.path() / "ZELKORA.LOG");
}

TEST(RaceSimulator, ARaceIsTheGamePlayedWithItsSeed) {
    TempDirectory logs;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-N3"}, std::vector<std::string>{"-n2", "-1nofile.chd"}}) {
        SCOPED_TRACE(arguments.back());
        SimulationRequest request = advancedRaces(3, 2);
        request.gameArguments = arguments;
        request.logs = logs.path();
        Simulated run = simulate(request);
        ASSERT_TRUE(run.played) << run.error;
        const std::string log = fileContents(logs.path() / "race-0002.LOG");
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log, fileContents(logs.path() / "race-0001.LOG"));
        EXPECT_EQ(withoutDateLines(
                      logOfTheGame(arguments, raceSeed(request.seed, 2), raceAnswers(request))),
                  withoutDateLines(log));
        // Its recording, replayed, plays the same race.
        ReplayedGame replayed = replayGame(fileContents(logs.path() / "race-0002.zrec"));
        EXPECT_EQ(replayed.parseError, "");
        EXPECT_EQ(withoutDateLines(replayed.log), withoutDateLines(log)) << replayed.message;
    }
}

TEST(RaceSimulator, HumanSlotsAreMadeComputersAtTheSetUp) {
    SimulationRequest request;
    request.game = 2;
    request.gameArguments = {"-N3"};
    EXPECT_EQ(raceAnswers(request), (std::vector<std::string>{"2", "1", "3", "1", "2"}));
    request.gameArguments = {"-N3", "-M23"};
    EXPECT_EQ(raceAnswers(request), (std::vector<std::string>{"2", "1", "3", "1", "2", "1", "3",
                                                              "2", "2", "1", "3", "3", "2"}));
    request.gameArguments = {"-N2", "-1X.CHD"};
    EXPECT_EQ(raceAnswers(request), (std::vector<std::string>{"2"}));
}

TEST(RaceSimulator, RaceSeedsDiffer) {
    std::set<std::uint32_t> seeds;
    for (long race = 1; race <= 1000; ++race)
        seeds.insert(raceSeed(7, race));
    EXPECT_EQ(seeds.size(), 1000u);
    EXPECT_NE(raceSeed(7, 1), raceSeed(8, 1));
}

// A race's command line names its own seed and no other, however the seed
// of the simulation was written among the options.
TEST(RaceSimulator, ARaceCommandLineNamesTheRaceSeedAlone) {
    struct Case {
        std::vector<std::string> arguments;
        std::string commandLine; // UTF-8
    };
    for (const Case& c : std::vector<Case>{
             {{"-N3", "-S5"}, "-N3 -S123"},
             {{"-s5", "/b/n3"}, "-B -N3 -S123"},
             {{"-N3 -S5 -S6", "-1nagi.chd"}, "-N3 -1NAGI.CHD -S123"},
             {{"-2ぺるね.CHD", "-S"}, "-2ぺるね.CHD -S123"},
             {{}, "-S123"},
         }) {
        const std::string line = raceCommandLine(c.arguments, 123);
        EXPECT_EQ(cp932ToUtf8(line), c.commandLine);
        EXPECT_EQ(namedSeed(line), 123u) << c.commandLine;
    }
}

TEST(RaceSimulator, AGameThatEndsBeforeItsResultsIsReported) {
    SimulationRequest request = advancedRaces(2, 1);
    request.gameArguments = {"-H"};
    Simulated run = simulate(request);
    EXPECT_FALSE(run.played);
    EXPECT_NE(run.error.find("race 1"), std::string::npos) << run.error;
}

// The table shows each exact fraction rounded half away from zero, whatever
// the nearest double of it is: 693 of 2000 is 34.65 and shows 34.7 (the
// double lies below the half), 0.125 shows 0.13 (the double is exact and
// printf rounds it to even).
TEST(RaceSimulator, TheTableRoundsTheExactFraction) {
    SimulationTally tally;
    for (int i = 0; i < 2000; ++i) {
        PlayerResult p;
        p.slot = 1;
        p.character = "A";
        p.rank = i < 693 ? 1 : 2;
        p.score = i < 700 ? 34 : 35;      // 69300 in all: 34.65
        p.position = i < 100 ? 35 : 34;   // 68100: 34.05
        p.damage = p.score;               // shown taken off: -34.65
        p.targetsTaken = i < 250 ? 1 : 0; // 0.125
        p.lasersFired = 1;
        p.lasersHit = i < 693 ? 1 : 0; // 34.65 % of 2000
        RaceResult race;
        race.players = {p};
        tally.add(race);
    }
    std::istringstream table(tally.table());
    std::string heading, row;
    std::getline(table, heading);
    std::getline(table, row);
    std::istringstream cells(row);
    std::vector<std::string> cell{std::istream_iterator<std::string>(cells), {}};
    ASSERT_EQ(cell.size(), 16u) << row;
    struct Column {
        std::size_t at;
        const char* shown;
    };
    for (Column c : {Column{3, "34.7"}, Column{5, "34.7"}, Column{7, "34.1"}, Column{10, "-34.7"},
                     Column{11, "0.13"}, Column{13, "34.7"}})
        EXPECT_EQ(cell[c.at], c.shown) << "column " << c.at << "\n" << heading << "\n" << row;
}

struct Share {
    long wins, races;
    double low, high;
};

TEST(RaceSimulator, WinIntervals) {
    const Share shares[] = {
        {0, 10, 0.0, 0.2775},        {10, 10, 0.7225, 1.0},  {5, 10, 0.2366, 0.7634},
        {500, 1000, 0.4691, 0.5309}, {1, 3, 0.0615, 0.7923},
    };
    for (const Share& s : shares) {
        Interval i = winInterval(s.wins, s.races);
        EXPECT_NEAR(i.low, s.low, 5e-4) << s.wins << "/" << s.races;
        EXPECT_NEAR(i.high, s.high, 5e-4) << s.wins << "/" << s.races;
    }
}

} // namespace
} // namespace zelkora::testing
