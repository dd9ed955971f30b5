#include "platform/recording/recording_format.h"

#include "platform/text/catalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace zelkora {
namespace {

constexpr std::array<std::pair<Key::Kind, std::string_view>, 7> keyNames{{
    {Key::Kind::Enter, "enter"},
    {Key::Kind::Backspace, "backspace"},
    {Key::Kind::Escape, "escape"},
    {Key::Kind::Cursor, "cursor"},
    {Key::Kind::Function, "function"},
    {Key::Kind::Interrupt, "interrupt"},
    {Key::Kind::Other, "other"},
}};

constexpr char hexDigits[] = "0123456789ABCDEF";

std::string hexBytes(std::string_view bytes) {
    std::string hex;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        hex += hexDigits[b >> 4];
        hex += hexDigits[b & 15];
    }
    return hex;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The command line may hold any byte; control bytes and the backslash are
// written as \xHH so that it stays one line.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '\\')
            out += std::string("\\x") + hexDigits[b >> 4] + hexDigits[b & 15];
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        auto byte = fromHex(text.substr(i + 2, 2));
        if (!byte) return std::nullopt;
        out += *byte;
        i += 3;
    }
    return out;
}

std::optional<WaitKind> waitKindNamed(std::string_view name) {
    for (WaitKind kind : {WaitKind::Key, WaitKind::Line, WaitKind::Number})
        if (waitKindName(kind) == name) return kind;
    return std::nullopt;
}

std::optional<Key> keyNamed(std::string_view text) {
    if (text.starts_with("char ")) {
        auto bytes = fromHex(text.substr(5));
        if (!bytes || bytes->size() > 2) return std::nullopt;
        return Key::character(*bytes);
    }
    for (const auto& [kind, name] : keyNames)
        if (name == text) return Key::of(kind);
    return std::nullopt;
}

// "<wait> <key>" or "poll interrupt".
std::optional<RecordedKey> keyLine(std::string_view line) {
    std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    std::string_view head = line.substr(0, blank);
    auto key = keyNamed(line.substr(blank + 1));
    if (!key) return std::nullopt;
    RecordedKey recorded;
    recorded.key = *key;
    if (head == "poll") {
        if (key->kind != Key::Kind::Interrupt) return std::nullopt;
        recorded.polled = true;
        return recorded;
    }
    auto wait = waitKindNamed(head);
    if (!wait) return std::nullopt;
    recorded.wait = *wait;
    return recorded;
}

// The text after "<name> " on a header line, or nothing.
std::optional<std::string_view> field(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != ' ')
        return std::nullopt;
    return line.substr(name.size() + 1);
}

std::optional<std::uint32_t> seedNumber(std::string_view text) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // The next line without its line end; false at the end of the text.
    bool next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(at_, end - at_);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

bool failAt(std::string& error, int line, const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

bool readHeader(LineReader& lines, Recording& r, std::string_view gameVersion, std::string& error) {
    std::string_view line;
    if (!lines.next(line) || line != recordingFormatLine)
        return failAt(error, 1,
                      "not a recording of this program (it should begin with \"" +
                          std::string(recordingFormatLine) + "\")");
    int at = lines.number() + 1; // the line read next, also when there is none
    auto version = lines.next(line) ? field(line, "game") : std::nullopt;
    if (!version) return failAt(error, at, "the game's version is missing");
    if (*version != gameVersion)
        return failAt(error, at,
                      "recorded with version " + std::string(*version) + " of the game; this is " +
                          std::string(gameVersion));
    r.gameVersion = std::string(*version);
    at = lines.number() + 1;
    auto seedText = lines.next(line) ? field(line, "seed") : std::nullopt;
    auto seed = seedText ? seedNumber(*seedText) : std::nullopt;
    if (!seed) return failAt(error, at, "the seed is missing or not a number");
    r.seed = *seed;
    at = lines.number() + 1;
    if (!lines.next(line) || !(line == "command" || line.starts_with("command ")))
        return failAt(error, at, "the command line is missing");
    auto command = unescaped(line.size() > 8 ? line.substr(8) : std::string_view{});
    if (!command) return failAt(error, lines.number(), "the command line has a broken \\x escape");
    r.commandLine = *command;
    return true;
}

// The language of the game's texts: a recording made before languages were
// chosen has no such line and is in Japanese.
bool readLanguage(LineReader& lines, Recording& r, std::string& error) {
    LineReader ahead = lines;
    std::string_view line;
    if (!ahead.next(line) || !line.starts_with("language")) return true;
    auto language = field(line, "language");
    const std::vector<std::string> known = Catalog::languages();
    if (!language || std::find(known.begin(), known.end(), *language) == known.end())
        return failAt(error, ahead.number(), "a language this program does not have");
    r.language = std::string(*language);
    lines = ahead;
    return true;
}

} // namespace

std::string_view waitKindName(WaitKind kind) {
    switch (kind) {
    case WaitKind::Key:
    case WaitKind::Reading:
        return "key";
    case WaitKind::Line:
        return "line";
    case WaitKind::Number:
        return "number";
    }
    return "key";
}

WaitKind recordedWait(WaitKind kind) {
    return kind == WaitKind::Reading ? WaitKind::Key : kind;
}

std::string recordingHeader(std::string_view gameVersion, std::uint32_t seed,
                            std::string_view commandLine, std::string_view language) {
    return std::string(recordingFormatLine) + "\ngame " + std::string(gameVersion) + "\nseed " +
           std::to_string(seed) + "\ncommand " + escaped(commandLine) + "\nlanguage " +
           std::string(language) + "\n";
}

std::string recordedKeyLine(const RecordedKey& recorded) {
    std::string line(recorded.polled ? "poll" : waitKindName(recorded.wait));
    line += ' ';
    if (recorded.key.kind == Key::Kind::Char)
        line += "char " + hexBytes(recorded.key.text);
    else
        for (const auto& [kind, name] : keyNames)
            if (kind == recorded.key.kind) line += name;
    return line + "\n";
}

std::optional<Recording> parseRecording(std::string_view text, std::string_view gameVersion,
                                        std::string& error) {
    Recording recording;
    LineReader lines(text);
    if (!readHeader(lines, recording, gameVersion, error) || !readLanguage(lines, recording, error))
        return std::nullopt;
    for (std::string_view line; lines.next(line);) {
        if (line.empty() || line.starts_with('#')) continue;
        auto key = keyLine(line);
        if (!key) {
            failAt(error, lines.number(), "\"" + escaped(line) + "\" is not a key of a recording");
            return std::nullopt;
        }
        key->line = lines.number();
        recording.keys.push_back(*key);
    }
    recording.lineCount = lines.number();
    return recording;
}

} // namespace zelkora
