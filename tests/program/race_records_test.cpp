// The records of finished races: a line a race that reads back as it was
// written, damaged lines passed over with a warning naming them, and the
// table's figures rounded exactly.
#include "platform/files/program_output.h"
#include "program/program_run.h"
#include "program/race_records.h"
#include "session/scripted_games.h"
#include "support/case_names.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

RaceRecord sampleRace() {
    return {"2026-12-20 09:05:07",
            "advanced",
            4294967295u,
            {{"あなた", "MAN", "", 498.5, 498, 1},
             {"tab\there \\ and\nline", "COM", "MY CHAR.CHD", -3.25, -32768, 3},
             {"ろこなちゃん", "COM", "", 501.75, 32767, 2}}};
}

bool sameRace(const RaceRecord& a, const RaceRecord& b) {
    if (a.date != b.date || a.game != b.game || a.seed != b.seed ||
        a.players.size() != b.players.size())
        return false;
    for (std::size_t i = 0; i < a.players.size(); ++i) {
        const RecordedPlayer &p = a.players[i], &q = b.players[i];
        if (p.name != q.name || p.kind != q.kind || p.character != q.character ||
            p.position != q.position || p.score != q.score || p.rank != q.rank)
            return false;
    }
    return true;
}

TEST(RaceRecords, ALineReadsBackAsTheRaceItWasWrittenFrom) {
    const RaceRecord race = sampleRace();
    const std::string line = recordLine(race);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(line.back(), '\n');
    EXPECT_NE(line.find("tab\\there \\\\ and\\nline"), std::string::npos) << line;
    std::optional<RaceRecord> back = parseRecordLine(line.substr(0, line.size() - 1));
    ASSERT_TRUE(back) << line;
    EXPECT_TRUE(sameRace(*back, race)) << line;
}

struct Damage {
    const char* name;
    std::string line;
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

// Each line is the sample race's with one thing wrong: every figure is
// outside input, and is bounded before it is counted.
TEST_P(DamagedRecord, IsPassedOverWithAWarningNamingItsLine) {
    const std::string good = recordLine(sampleRace());
    const std::string text =
        std::string(recordsFormatLine) + "\n" + good + GetParam().line + "\n" + good;
    Records records = readRecords(text);
    EXPECT_EQ(records.races.size(), 2u);
    ASSERT_EQ(records.warnings.size(), 1u);
    EXPECT_EQ(records.warnings[0], "line 3: damaged, not counted");
}

std::string sampleWith(std::size_t field, const std::string& value) {
    std::string line = recordLine(sampleRace());
    line.pop_back();
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
    }
    fields[field] = value;
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "\t" : "") + fields[i];
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedRecord,
    ::testing::Values(Damage{"cutShort", recordLine(sampleRace()).substr(0, 60)},
                      Damage{"aPlayerTooMany", sampleWith(0, "2026-12-20 09:05:07") +
                                                   "\tx\tMAN\t\t1\t1\t1\tx\tMAN\t\t1\t1\t1"},
                      Damage{"noPlayer", "2026-12-20 09:05:07\tadvanced\t5"},
                      Damage{"aDateOfAnotherShape", sampleWith(0, "20-12-2026 09:05:07")},
                      Damage{"noGame", sampleWith(1, "")},
                      Damage{"aSeedPast32Bits", sampleWith(2, "4294967296")},
                      Damage{"aNegativeSeed", sampleWith(2, "-1")},
                      Damage{"aBrokenEscape", sampleWith(3, "bad\\q")},
                      Damage{"anUnknownKind", sampleWith(4, "CPU")},
                      Damage{"aPositionNotANumber", sampleWith(6, "nan")},
                      Damage{"aPositionFarOffTheCourse", sampleWith(6, "1e300")},
                      Damage{"aScorePast16Bits", sampleWith(7, "32768")},
                      Damage{"aScoreWithText", sampleWith(7, "12a")},
                      Damage{"rankZero", sampleWith(8, "0")},
                      Damage{"aRankPastThePlayers", sampleWith(8, "4")}),
    NamedByPrinting());

TEST(RaceRecords, TheFirstLineNamesTheFormat) {
    const std::string good = recordLine(sampleRace());
    Records later = readRecords("zelkora-records 2\n" + good);
    EXPECT_TRUE(later.races.empty()) << "a later format is not guessed at";
    ASSERT_EQ(later.warnings.size(), 1u);
    EXPECT_EQ(later.warnings[0].rfind("line 1: records of another format", 0), 0u);

    Records headless = readRecords(good + "\n" + good);
    EXPECT_EQ(headless.races.size(), 2u) << "the races are still counted";
    ASSERT_EQ(headless.warnings.size(), 1u);
    EXPECT_EQ(headless.warnings[0].rfind("line 1: the line", 0), 0u) << headless.warnings[0];

    EXPECT_TRUE(readRecords("").races.empty());
    EXPECT_TRUE(readRecords("").warnings.empty());
}

// A crash while a race was added leaves half a line: the next race goes on
// a line of its own, and only the half line is lost.
TEST(RaceRecords, ARaceAddedAfterAHalfLineStandsOnItsOwn) {
    TempDirectory dir;
    const std::filesystem::path file = dir.path() / recordsFile;
    std::string error;
    ASSERT_TRUE(addRecord(file, sampleRace(), error)) << error;
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << recordLine(sampleRace()).substr(0, 30);
    }
    ASSERT_TRUE(addRecord(file, sampleRace(), error)) << error;
    std::string text;
    ASSERT_TRUE(readWholeFile(file, text, error, largestRecords));
    EXPECT_EQ(text.rfind(std::string(recordsFormatLine) + "\n", 0), 0u);
    Records records = readRecords(text);
    EXPECT_EQ(records.races.size(), 2u);
    EXPECT_EQ(records.warnings, std::vector<std::string>{"line 3: damaged, not counted"});
}

struct Share {
    long long n, d;
    const char* tenths;
};

TEST(RaceRecords, TenthsRoundAnExactHalfUp) {
    for (const Share& s : std::vector<Share>{{200, 3, "66.7"},
                                             {100, 3, "33.3"},
                                             {1, 20, "0.1"},
                                             {1, 21, "0.0"},
                                             {-1, 20, "0.0"},
                                             {-3, 20, "-0.1"},
                                             {-25, 2, "-12.5"},
                                             {500, 1, "500.0"},
                                             {0, 7, "0.0"},
                                             {2, 3, "0.7"},
                                             {1000 * 32767LL, 1000, "32767.0"}})
        EXPECT_EQ(tenths(s.n, s.d), s.tenths) << s.n << " / " << s.d;
}

TEST(RaceRecords, TheTableAddsUpEachPlayerOfEachGame) {
    auto race = [](const char* game, int firstScore, int firstRank) {
        return RaceRecord{"2026-12-20 09:05:07",
                          game,
                          1,
                          {{"あなた", "MAN", "", 1, firstScore, firstRank},
                           {"ぺるねちゃん", "COM", "", 1, 100, firstRank == 1 ? 2 : 1}}};
    };
    const std::vector<RaceRecord> races{race("advanced", 300, 2), race("training", 500, 1),
                                        race("training", 430, 1), race("training", -20, 2)};
    const std::vector<PlayerTally> tallies = tallyRecords(races);
    ASSERT_EQ(tallies.size(), 4u);
    EXPECT_EQ(tallies[0].game, "training") << "in the order of the menu";
    EXPECT_EQ(tallies[0].name, "あなた");
    EXPECT_EQ(tallies[0].races, 3);
    EXPECT_EQ(tallies[0].wins, 2);
    EXPECT_EQ(tallies[0].best, 500);
    EXPECT_EQ(tallies[0].total, 910);
    EXPECT_EQ(tallies[2].game, "advanced");
    EXPECT_EQ(recordsTable(tallies, 4),
              "4 races finished here\n"
              "\n"
              "training\n"
              "  player              races   wins  win share    best     mean\n"
              "  あなた (MAN)            3      2     66.7 %     500    303.3\n"
              "  ぺるねちゃん (COM)      3      1     33.3 %     100    100.0\n"
              "\n"
              "advanced\n"
              "  player              races   wins  win share    best     mean\n"
              "  あなた (MAN)            1      0      0.0 %     300    300.0\n"
              "  ぺるねちゃん (COM)      1      1    100.0 %     100    100.0\n");
    EXPECT_EQ(recordsTable({}, 0), "No race has been finished here yet.\n");
}

TEST(RaceRecords, TheRowsAreOneForEachRaceAndPlayer) {
    EXPECT_EQ(recordsCsv({sampleRace()}),
              "date,game,seed,player,name,kind,character,position,score,rank\n"
              "2026-12-20 09:05:07,\"advanced\",4294967295,1,\"あなた\",MAN,\"\",498.5,498,1\n"
              "2026-12-20 09:05:07,\"advanced\",4294967295,2,\"tab\there \\ and\nline\",COM,"
              "\"MY CHAR.CHD\",-3.25,-32768,3\n"
              "2026-12-20 09:05:07,\"advanced\",4294967295,3,\"ろこなちゃん\",COM,\"\",501.75,"
              "32767,2\n");
}

// Two games of a run, each finished: each has its line, with what the
// results showed (the first played with card 1 each turn, the second with
// card 8).
TEST(RaceRecords, EveryFinishedRaceOfTheRunIsAdded) {
    TempDirectory dir;
    FixedClock clock({2026, 12, 20, 9, 5, 7}, 1);
    ScriptedFrontEnd keys;
    playTrainingAlone(keys);
    keys.press().type("1").type("1").type("1").type("1").enter();
    for (int t = 0; t < trainingTurns; ++t)
        keys.type("8").press();
    leaveResultsAsLast(keys);
    keys.press().type("9").type("Y");
    LaunchOptions options;
    options.gameArguments = {"-S31"};
    const PlayPlace place{dir.path(), &clock};
    std::string error;
    std::optional<PlayPlan> plan = planPlay(options, error, place);
    ASSERT_TRUE(plan) << error;
    PlayOutcome outcome = playOn(keys, *plan, options, place);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.message;
    std::string text;
    ASSERT_TRUE(readWholeFile(dir.path() / recordsFile, text, error, largestRecords)) << error;
    Records records = readRecords(text);
    EXPECT_TRUE(records.warnings.empty());
    ASSERT_EQ(records.races.size(), 2u) << text;
    for (const RaceRecord& race : records.races) {
        EXPECT_EQ(race.game, "training");
        EXPECT_EQ(race.date, "2026-12-20 09:05:07");
        EXPECT_EQ(race.seed, 31u);
        ASSERT_EQ(race.players.size(), 1u);
        EXPECT_EQ(race.players[0].name, "あなた");
        EXPECT_EQ(race.players[0].kind, "MAN");
        EXPECT_EQ(race.players[0].rank, 1);
    }
    EXPECT_NE(records.races[0].players[0].score, records.races[1].players[0].score);
}

} // namespace
} // namespace zelkora::testing
