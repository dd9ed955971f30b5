#include "program/race_simulator.h"

#include "engine/game_flow.h"
#include "engine/new_game.h"
#include "platform/files/program_output.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine/clock.h"
#include "platform/machine/machine.h"
#include "platform/recording/key_recorder.h"
#include "platform/text/catalog.h"
#include "platform/text/command_line_text.h"
#include "platform/text/text_encoding.h"
#include "program/launch_options.h"
#include "session/command_line.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace zelkora {
namespace {

// The slots the command line leaves to a person, as the set-up shows them.
std::vector<int> humanSlots(const std::string& commandLine) {
    HeadlessFrontEnd nobody;
    FixedClock clock;
    Machine machine(nobody, clock);
    machine.commandLine = commandLine;
    Context ctx(machine);
    initNewGame(ctx);
    try {
        applyCommandLine(ctx);
    } catch (const ProgramEnd&) {
        return {}; // the help of the command line: no race to set up
    }
    const GameState& g = ctx.state;
    std::vector<int> humans;
    const int count = g.playerCount > 0 ? g.playerCount : 3;
    for (int p = 1; p <= count; ++p)
        if (!isComputer(g.players[p])) humans.push_back(p);
    return humans;
}

PlayerResult resultOf(const GameState& g, int p) {
    const PlayerRecord& player = g.players[p];
    const TurnRecord& last = g.at(p, g.turn);
    PlayerResult r;
    r.slot = p;
    r.character = cp932ToUtf8(player.name);
    r.rank = player.rank;
    r.score = last.score;
    r.position = last.positionPoints;
    r.targets = last.targetPoints;
    r.attack = last.attackScore;
    r.damage = last.damagePenalty;
    for (int i = 1; i <= g.targetCount(); ++i)
        if (player.targetTaken[i] == 1) ++r.targetsTaken;
    r.lasersFired = player.tally.lasersFired;
    r.lasersHit = player.tally.lasersHit;
    r.turnsLost = player.tally.turnsLost;
    return r;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// numerator / denominator (> 0) with a few decimals: the exact fraction
// rounded half away from zero, as a person rounds it (693 wins of 2000 are
// 34.65 % and show 34.7), in whole numbers, never through a double that lies
// a little below the half. Only the rest of the division is scaled, and it
// is below the count of races, which --simulate bounds far inside 64 bits.
std::string exactly(long long numerator, long long denominator, int decimals) {
    unsigned long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const auto d = static_cast<unsigned long long>(denominator);
    const unsigned long long n = numerator < 0 ? 0ull - static_cast<unsigned long long>(numerator)
                                               : static_cast<unsigned long long>(numerator);
    const unsigned long long rounded = (n % d * scale * 2 + d) / (2 * d);
    const unsigned long long whole = n / d + rounded / scale, fraction = rounded % scale;
    std::string text =
        (numerator < 0 && (whole != 0 || fraction != 0) ? "-" : "") + std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(fraction);
        text += "." + std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
    }
    return text;
}

// Right-aligned in `width` columns.
std::string cell(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string csvText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

std::uint32_t raceSeed(std::uint32_t seed, long race) {
    // A few rounds of a well-mixing hash of the seed and the race number.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(race);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z ^ (z >> 32));
}

std::string raceCommandLine(const std::vector<std::string>& gameArguments, std::uint32_t seed) {
    std::string text = withoutSeeds(commandLineText(gameArguments));
    return text + (text.empty() ? "-S" : " -S") + std::to_string(seed);
}

std::filesystem::path raceFile(const SimulationRequest& request, long race,
                               std::string_view extension) {
    const int digits = std::max(4, static_cast<int>(std::to_string(request.races).size()));
    char text[48];
    std::snprintf(text, sizeof text, "race-%0*ld.", digits, race);
    return request.logs / (text + std::string(extension));
}

std::vector<std::string> raceAnswers(const SimulationRequest& request) {
    std::vector<std::string> answers{std::to_string(request.game)};
    for (int p : humanSlots(commandLineText(request.gameArguments)))
        for (const std::string& answer :
             {std::string("1"), std::string("3"), std::to_string(p), std::string("2")})
            answers.push_back(answer);
    return answers;
}

RaceResult simulateRace(const SimulationRequest& request, long race,
                        const std::vector<std::string>& answers) {
    RaceResult result;
    result.race = race;
    result.seed = raceSeed(request.seed, race);
    const bool keepFiles = !request.logs.empty();
    const std::string commandLine = raceCommandLine(request.gameArguments, result.seed);
    HeadlessFrontEnd headless(answers);
    // Its keys are recorded as a person's would be, for --replay.
    std::optional<KeyRecorder> recorder;
    if (keepFiles)
        recorder.emplace(headless,
                         recordingHeader(gameVersion, result.seed, commandLine, request.language),
                         result.recording);
    SystemClock clock;
    Machine machine(recorder ? static_cast<FrontEnd&>(*recorder) : headless, clock,
                    request.directory);
    machine.files.keepWrittenFilesInMemory();
    machine.commandLine = commandLine;
    Context ctx(machine);
    ctx.catalog = Catalog::builtIn(request.language);
    runOneGame(ctx);
    const GameState& g = ctx.state;
    result.finished = g.gameOver == 1 && !headless.gaveUp();
    if (!result.finished) return result;
    for (int p = 1; p <= g.playerCount; ++p)
        result.players.push_back(resultOf(g, p));
    if (keepFiles) {
        const auto& files = machine.files.filesInMemory();
        if (auto log = files.find(g.logFileName); log != files.end()) result.log = log->second;
    }
    return result;
}

void SimulationTally::add(const RaceResult& race) {
    ++races_;
    for (const PlayerResult& p : race.players) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) {
            return r.slot == p.slot && r.character == p.character;
        });
        if (it == rows_.end()) {
            rows_.push_back(Row{});
            it = rows_.end() - 1;
            it->slot = p.slot;
            it->character = p.character;
        }
        Row& r = *it;
        ++r.races;
        if (p.rank == 1) ++r.wins;
        r.score += p.score;
        r.scoreSquares += static_cast<long long>(p.score) * p.score;
        r.position += p.position;
        r.targets += p.targets;
        r.attack += p.attack;
        r.damage += p.damage;
        r.targetsTaken += p.targetsTaken;
        r.lasersFired += p.lasersFired;
        r.lasersHit += p.lasersHit;
        r.turnsLost += p.turnsLost;
    }
    std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.character < b.character;
    });
}

Interval winInterval(long wins, long races) {
    if (races <= 0) return {};
    const double z = 1.959964, n = static_cast<double>(races);
    const double p = static_cast<double>(wins) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string SimulationTally::table() const {
    std::string text = "slot  races    wins  win%  95% interval   score     sd  position  targets"
                       "  attack  damage  taken  lasers  hit%  lost  character\n";
    for (const Row& r : rows_) {
        const double n = static_cast<double>(r.races);
        auto mean = [&r](long long sum, int decimals) { return exactly(sum, r.races, decimals); };
        const double meanScore = static_cast<double>(r.score) / n;
        const double variance =
            r.races > 1
                ? (static_cast<double>(r.scoreSquares) - n * meanScore * meanScore) / (n - 1)
                : 0.0;
        const Interval win = winInterval(r.wins, r.races);
        const std::string hitRate =
            r.lasersFired > 0 ? exactly(100 * r.lasersHit, r.lasersFired, 1) : "-";
        text += cell(std::to_string(r.slot), 4) + cell(std::to_string(r.races), 7) +
                cell(std::to_string(r.wins), 8) + cell(mean(100LL * r.wins, 1), 6) +
                cell(fixed(100 * win.low, 1) + "-" + fixed(100 * win.high, 1), 14) +
                cell(mean(r.score, 1), 8) + cell(fixed(std::sqrt(std::max(0.0, variance)), 1), 7) +
                cell(mean(r.position, 1), 10) + cell(mean(r.targets, 1), 9) +
                cell(mean(r.attack, 1), 8) + cell(mean(-r.damage, 1), 8) +
                cell(mean(r.targetsTaken, 2), 7) + cell(mean(r.lasersFired, 2), 8) +
                cell(hitRate, 6) + cell(mean(r.turnsLost, 2), 6) + "  " + r.character + "\n";
    }
    return text;
}

std::string csvHeader() {
    return "race,seed,slot,character,rank,won,score,position,targets,attack,damage,"
           "targets_taken,lasers_fired,lasers_hit,turns_lost\n";
}

std::string csvRows(const RaceResult& race) {
    std::string rows;
    for (const PlayerResult& p : race.players) {
        const int numbers[] = {
            p.rank,    p.rank == 1 ? 1 : 0, p.score,       p.position,  p.targets,  p.attack,
            -p.damage, p.targetsTaken,      p.lasersFired, p.lasersHit, p.turnsLost};
        rows += std::to_string(race.race) + "," + std::to_string(race.seed) + "," +
                std::to_string(p.slot) + "," + csvText(p.character);
        for (int n : numbers)
            rows += "," + std::to_string(n);
        rows += "\n";
    }
    return rows;
}

namespace {

// The race's log and recording, each whole or not there; the reason of the
// first that could not be written.
bool keepRaceFiles(const SimulationRequest& request, const RaceResult& result, std::string& error) {
    return writeWholeFile(raceFile(request, result.race, "LOG"), result.log, error) &&
           writeWholeFile(raceFile(request, result.race, "zrec"), result.recording, error);
}

} // namespace

bool simulateRaces(const SimulationRequest& request,
                   const std::function<bool(const RaceResult&)>& inOrder,
                   const std::function<bool(long done)>& progress, std::string& error) {
    std::atomic<long> nextRace{1};
    std::atomic<bool> failed{false}, stopped{false};
    std::mutex lock;
    std::condition_variable changed;
    std::map<long, RaceResult> waiting; // finished out of their order
    long nextInOrder = 1, done = 0;
    int running = std::max(1, request.jobs);
    const std::vector<std::string> answers = raceAnswers(request);

    auto deliver = [&](RaceResult result) {
        std::lock_guard<std::mutex> guard(lock);
        waiting.emplace(result.race, std::move(result));
        for (auto it = waiting.find(nextInOrder); it != waiting.end();
             it = waiting.find(nextInOrder)) {
            if (!inOrder(it->second)) stopped = true;
            waiting.erase(it);
            ++nextInOrder;
        }
        ++done;
    };
    auto fail = [&](const std::string& message) {
        std::lock_guard<std::mutex> guard(lock);
        if (!failed.exchange(true)) error = message;
    };
    auto work = [&] {
        for (long race; !failed && !stopped && (race = nextRace++) <= request.races;) {
            RaceResult result = simulateRace(request, race, answers);
            if (!result.finished) {
                fail("race " + std::to_string(race) + " (seed " + std::to_string(result.seed) +
                     ") did not come to its results: the game asked for what no computer "
                     "player answers");
                break;
            }
            if (std::string why; !request.logs.empty() && !keepRaceFiles(request, result, why)) {
                fail(why);
                break;
            }
            result.log.clear();
            result.recording.clear();
            deliver(std::move(result));
        }
        std::lock_guard<std::mutex> guard(lock);
        --running;
        changed.notify_all();
    };

    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, request.jobs); ++i)
        workers.emplace_back(work);
    {
        std::unique_lock<std::mutex> guard(lock);
        while (!changed.wait_for(guard, std::chrono::milliseconds(100),
                                 [&] { return running == 0; })) {
            const long count = done;
            guard.unlock();
            if (!progress(count)) stopped = true;
            guard.lock();
        }
    }
    for (std::thread& t : workers)
        t.join();
    progress(done);
    return !failed;
}

} // namespace zelkora
