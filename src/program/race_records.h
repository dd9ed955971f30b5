// The records of the races finished in a folder: ZELKORA-RECORDS.txt, a line
// for each race (docs/records.md), and what they add up to for each game and
// player.
#pragma once

#include "state/context.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkora {

inline constexpr const char* recordsFile = "ZELKORA-RECORDS.txt";
// A line a race, some hundred bytes: a million races and more.
inline constexpr std::uintmax_t largestRecords = std::uintmax_t{256} << 20;
inline constexpr std::string_view recordsFormatLine = "zelkora-records 1";

struct RecordedPlayer {
    std::string name; // UTF-8, as the player was named in the race
    std::string kind; // "MAN" or "COM"
    // The character file the player's character came from, empty for the
    // slot's own character.
    std::string character;
    double position = 0;
    int score = 0;
    int rank = 0;
};

struct RaceRecord {
    std::string date; // "2026-12-20 09:05:07"
    std::string game; // the game's name: "training", "advanced", ...
    std::uint32_t seed = 0;
    std::vector<RecordedPlayer> players; // in the order of their slots
};

// The race the game has just finished, played from `seed`.
RaceRecord finishedRace(const Context& ctx, std::uint32_t seed);

// A race's line of the records, with its line feed.
std::string recordLine(const RaceRecord& race);
// The race of a line (without its line end); nothing for a damaged line.
std::optional<RaceRecord> parseRecordLine(std::string_view line);

struct Records {
    std::vector<RaceRecord> races;
    // What was not read, each naming its line: "line 4: ...".
    std::vector<std::string> warnings;
};
// Every race of the records' text; a damaged line is passed over with a
// warning, never more.
Records readRecords(std::string_view text);

// Adds the race to the records in `file`, begun when it is missing.
bool addRecord(const std::filesystem::path& file, const RaceRecord& race, std::string& error);

// What the races add up to for one player of one game. A player is a name
// and a kind; the slot is the one the player first played in.
struct PlayerTally {
    std::string game;
    std::string name;
    std::string kind;
    int slot = 1;
    long races = 0;
    long wins = 0;
    int best = 0;
    long long total = 0;
};
// The tallies by game, in the order of the game menu (a game this program
// does not know after them), and within a game by first race.
std::vector<PlayerTally> tallyRecords(const std::vector<RaceRecord>& races);

// n / d to one decimal, an exact half rounded up ("66.7" for 200 / 3); d > 0.
std::string tenths(long long n, long long d);

// The table of "zelkora --records".
std::string recordsTable(const std::vector<PlayerTally>& tallies, long races);
// The rows of "zelkora --records --csv": one for each race and player.
std::string recordsCsv(const std::vector<RaceRecord>& races);

} // namespace zelkora
