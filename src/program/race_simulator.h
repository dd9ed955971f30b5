// Races of computer players without a screen or keyboard, many at once, and
// what they add up to. Each race is the game's own program from the title to
// the final results, its menu answered with the chosen game and its set-up
// with every player a computer; only the keys come from nowhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkora {

struct SimulationRequest {
    long races = 1;
    int game = 4; // the menu choice, 1..gameCount()
    int jobs = 1;
    std::vector<std::string> gameArguments; // as on the game's command line
    std::uint32_t seed = 1;                 // race i plays with raceSeed(seed, i)
    std::filesystem::path directory = ".";  // where character files are read
    // Unless empty, each race's log and a recording of it (that --replay
    // plays) are kept here.
    std::filesystem::path logs;
    std::string language = "ja"; // of the game's texts
};

struct PlayerResult {
    int slot = 0;
    std::string character; // UTF-8
    int rank = 0;
    int score = 0, position = 0, targets = 0, attack = 0, damage = 0;
    int targetsTaken = 0, lasersFired = 0, lasersHit = 0, turnsLost = 0;
};

struct RaceResult {
    long race = 0;
    std::uint32_t seed = 0;
    bool finished = false;
    std::vector<PlayerResult> players;
    std::string log;       // the race's game log, when it is kept
    std::string recording; // and its recording
};

// The seed of race `race` (from 1): spread from the one seed so that races
// next to each other play nothing alike.
std::uint32_t raceSeed(std::uint32_t seed, long race);
// The game's command line of one race (CP932, as the game reads it): the
// arguments without a seed of their own, then the race's seed.
std::string raceCommandLine(const std::vector<std::string>& gameArguments, std::uint32_t seed);
// Where the file of a race is kept: "race-0001.LOG", "race-0001.zrec" in
// request.logs.
std::filesystem::path raceFile(const SimulationRequest& request, long race,
                               std::string_view extension);
// The number answers a person types to play the race: the game at the menu,
// then at the set-up every human slot made a computer (1 change, 3 kind,
// the player, 2 computer); Enter accepts the set-up.
std::vector<std::string> raceAnswers(const SimulationRequest& request);

// One race; `answers` are its raceAnswers.
RaceResult simulateRace(const SimulationRequest& request, long race,
                        const std::vector<std::string>& answers);

// Sums kept in whole numbers, so that the same races give the same figures
// in whatever order and on however many cores they were played.
class SimulationTally {
  public:
    void add(const RaceResult& race);
    // The table of the report: one row for each slot and character.
    std::string table() const;
    long races() const { return races_; }

  private:
    struct Row {
        int slot = 0;
        std::string character;
        long races = 0, wins = 0;
        long long score = 0, scoreSquares = 0, position = 0, targets = 0, attack = 0, damage = 0;
        long long targetsTaken = 0, lasersFired = 0, lasersHit = 0, turnsLost = 0;
    };
    std::vector<Row> rows_;
    long races_ = 0;
};

// A 95 % interval for a share of wins (Wilson's), as fractions.
struct Interval {
    double low = 0, high = 0;
};
Interval winInterval(long wins, long races);

std::string csvHeader();
std::string csvRows(const RaceResult& race);

// Plays every race on request.jobs threads. `inOrder` sees each race, in
// the order of the races, one at a time; `progress` is called now and then
// on the calling thread with the number of races done. Either stops the
// races by returning false: no race begins after that, and those begun are
// finished and seen in order, so `inOrder` has seen races 1 to N. Stops
// too at the first race that could not be played or whose files could not
// be kept, and gives its message.
bool simulateRaces(const SimulationRequest& request,
                   const std::function<bool(const RaceResult&)>& inOrder,
                   const std::function<bool(long done)>& progress, std::string& error);

} // namespace zelkora
