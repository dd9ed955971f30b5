#include "program/race_records.h"

#include "platform/files/durable_files.h"
#include "platform/text/text_encoding.h"
#include "state/courses.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zelkora {
namespace {

constexpr int fieldsOfRace = 3;
constexpr int fieldsOfPlayer = 6;
// Far beyond any course: a position past it is no position of a race.
constexpr double farthestPosition = 1e6;

constexpr char hexDigits[] = "0123456789ABCDEF";

// A field stays on its line and between its tabs: the backslash, the tab
// and the line ends are written \\, \t, \n, \r, other control bytes \xHH.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (b < 0x20 || b == 0x7F)
            out += std::string("\\x") + hexDigits[b >> 4] + hexDigits[b & 15];
        else
            out += c;
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// A whole number of the file, refused outside [low, high].
template <typename Number>
std::optional<Number> boundedNumber(std::string_view text, Number low, Number high) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> boundedPosition(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > farthestPosition)
        return std::nullopt;
    return value;
}

bool isDate(std::string_view text) {
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == '0' ? text[i] < '0' || text[i] > '9' : text[i] != shape[i]) return false;
    return true;
}

std::string positionText(double position) {
    char text[32];
    // A position of the game is a single-precision number: its shortest form.
    auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(position));
    return ec == std::errc() ? std::string(text, end) : "0";
}

std::optional<RecordedPlayer> parsePlayer(const std::vector<std::string_view>& fields,
                                          std::size_t at, int players) {
    RecordedPlayer p;
    auto name = unescaped(fields[at]);
    auto character = unescaped(fields[at + 2]);
    auto position = boundedPosition(fields[at + 3]);
    auto score = boundedNumber<int>(fields[at + 4], -32768, 32767);
    auto rank = boundedNumber<int>(fields[at + 5], 1, players);
    const std::string_view kind = fields[at + 1];
    if (!name || !character || !position || !score || !rank || (kind != "MAN" && kind != "COM"))
        return std::nullopt;
    return RecordedPlayer{*name, std::string(kind), *character, *position, *score, *rank};
}

// The place of a game in the menu's order; a game this program does not
// know comes after them.
int gameOrder(const std::string& game) {
    for (int choice = 1; choice <= gameCount(); ++choice)
        if (gameChoice(choice).name == game) return choice;
    return gameCount() + 1;
}

// The columns a text takes on a terminal, as its CP932 form has bytes.
std::size_t columnsOf(const std::string& utf8) {
    if (auto cp932 = utf8ToCp932(utf8)) return cp932->size();
    return utf8.size();
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width) {
    std::size_t columns = columnsOf(text);
    return columns >= width ? text : text + std::string(width - columns, ' ');
}

std::string csvText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string playerLabel(const PlayerTally& t) {
    return t.name + " (" + t.kind + ")";
}

} // namespace

RaceRecord finishedRace(const Context& ctx, std::uint32_t seed) {
    const GameState& g = ctx.state;
    RaceRecord race;
    const DateTime t = ctx.machine.clock().now();
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    race.date = date;
    race.game = std::string(gameChoice(g.menuChoice).name);
    race.seed = seed;
    for (int p = 1; p <= g.playerCount; ++p) {
        const PlayerRecord& player = g.players[p];
        const TurnRecord& last = g.at(p, g.turn);
        const bool ownFile = player.characterFileState == characterFileState::named;
        race.players.push_back({cp932ToUtf8(player.name), player.kind,
                                ownFile ? cp932ToUtf8(player.characterFile) : std::string(),
                                last.position, last.score, player.rank});
    }
    return race;
}

std::string recordLine(const RaceRecord& race) {
    std::string line = race.date + "\t" + escaped(race.game) + "\t" + std::to_string(race.seed);
    for (const RecordedPlayer& p : race.players)
        line += "\t" + escaped(p.name) + "\t" + p.kind + "\t" + escaped(p.character) + "\t" +
                positionText(p.position) + "\t" + std::to_string(p.score) + "\t" +
                std::to_string(p.rank);
    return line + "\n";
}

std::optional<RaceRecord> parseRecordLine(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    const std::size_t playerFields = fields.size() - fieldsOfRace;
    const int players = static_cast<int>(playerFields / fieldsOfPlayer);
    if (fields.size() < fieldsOfRace || playerFields % fieldsOfPlayer != 0 || players < 1 ||
        players > maxPlayers)
        return std::nullopt;
    RaceRecord race;
    auto game = unescaped(fields[1]);
    auto seed = boundedNumber<std::uint32_t>(fields[2], 0, UINT32_MAX);
    if (!isDate(fields[0]) || !game || game->empty() || !seed) return std::nullopt;
    race.date = std::string(fields[0]);
    race.game = *game;
    race.seed = *seed;
    for (int p = 0; p < players; ++p) {
        auto player = parsePlayer(fields, fieldsOfRace + fieldsOfPlayer * p, players);
        if (!player) return std::nullopt;
        race.players.push_back(*player);
    }
    return race;
}

Records readRecords(std::string_view text) {
    Records records;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at = end + 1;
        const std::string where = "line " + std::to_string(++number) + ": ";
        if (number == 1) {
            if (line == recordsFormatLine) continue;
            if (line.starts_with("zelkora-records ")) {
                records.warnings.push_back(where + "records of another format (\"" +
                                           std::string(line) + "\"), not read");
                return records;
            }
            records.warnings.push_back(where + "the line \"" + std::string(recordsFormatLine) +
                                       "\" that begins the records is missing");
        }
        if (line.empty()) continue;
        if (auto race = parseRecordLine(line))
            records.races.push_back(std::move(*race));
        else
            records.warnings.push_back(where + "damaged, not counted");
    }
    return records;
}

bool addRecord(const std::filesystem::path& file, const RaceRecord& race, std::string& error) {
    auto records = LineFile::extend(file, std::string(recordsFormatLine) + "\n", error);
    return records && records->add(recordLine(race), error);
}

std::vector<PlayerTally> tallyRecords(const std::vector<RaceRecord>& races) {
    std::vector<PlayerTally> tallies;
    for (const RaceRecord& race : races)
        for (std::size_t slot = 0; slot < race.players.size(); ++slot) {
            const RecordedPlayer& p = race.players[slot];
            auto t = std::find_if(tallies.begin(), tallies.end(), [&](const PlayerTally& seen) {
                return seen.game == race.game && seen.name == p.name && seen.kind == p.kind;
            });
            if (t == tallies.end()) {
                tallies.push_back({race.game, p.name, p.kind, static_cast<int>(slot) + 1});
                t = tallies.end() - 1;
                t->best = p.score;
            }
            ++t->races;
            if (p.rank == 1) ++t->wins;
            t->best = std::max(t->best, p.score);
            t->total += p.score;
        }
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const PlayerTally& a, const PlayerTally& b) {
                         return gameOrder(a.game) < gameOrder(b.game);
                     });
    return tallies;
}

std::string tenths(long long n, long long d) {
    // floor(10 n / d + 1/2), in whole numbers.
    const long long top = 20 * n + d, bottom = 2 * d;
    long long q = top / bottom;
    if (top % bottom != 0 && top < 0) --q;
    const long long whole = (q < 0 ? -q : q) / 10, tenth = (q < 0 ? -q : q) % 10;
    return (q < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

std::string recordsTable(const std::vector<PlayerTally>& tallies, long races) {
    if (tallies.empty()) return "No race has been finished here yet.\n";
    std::size_t width = 6;
    for (const PlayerTally& t : tallies)
        width = std::max(width, columnsOf(playerLabel(t)));
    std::string text =
        std::to_string(races) + (races == 1 ? " race" : " races") + " finished here\n";
    std::string game;
    for (const PlayerTally& t : tallies) {
        if (t.game != game) {
            game = t.game;
            text += "\n" + game + "\n  " + leftAligned("player", width) +
                    "  races   wins  win share    best     mean\n";
        }
        text += "  " + leftAligned(playerLabel(t), width) +
                rightAligned(std::to_string(t.races), 7) + rightAligned(std::to_string(t.wins), 7) +
                rightAligned(tenths(100 * t.wins, t.races) + " %", 11) +
                rightAligned(std::to_string(t.best), 8) +
                rightAligned(tenths(t.total, t.races), 9) + "\n";
    }
    return text;
}

std::string recordsCsv(const std::vector<RaceRecord>& races) {
    std::string text = "date,game,seed,player,name,kind,character,position,score,rank\n";
    for (const RaceRecord& race : races)
        for (std::size_t slot = 0; slot < race.players.size(); ++slot) {
            const RecordedPlayer& p = race.players[slot];
            text += race.date + "," + csvText(race.game) + "," + std::to_string(race.seed) + "," +
                    std::to_string(slot + 1) + "," + csvText(p.name) + "," + p.kind + "," +
                    csvText(p.character) + "," + positionText(p.position) + "," +
                    std::to_string(p.score) + "," + std::to_string(p.rank) + "\n";
        }
    return text;
}

} // namespace zelkora
