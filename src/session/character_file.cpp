#include "session/character_file.h"

#include "display/console.h"
#include "platform/text/text_encoding.h"
#include "session/characters.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace zelkora {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// What a file sets, collected before anything is applied, so the encoding
// can be decided on the whole file. Later entries replace earlier ones.
struct CharacterEntries {
    std::optional<Text> name;
    std::optional<Text> shortName;
    std::array<Text, speechKeyCount> speech;
};

// A file is read as UTF-8 only where that reading is certain: it begins with
// a byte-order mark, or it is strict UTF-8 beyond ASCII that is no Shift-JIS
// text. Everything else is Shift-JIS, the format's own encoding; half-width
// katakana ("ﾃｽ") are valid UTF-8 too, and stay what they are. The answer is
// known only at the end of the file.
struct EncodingCheck {
    bool marked = false; // a byte-order mark
    bool validUtf8 = true;
    bool validSjis = true;
    bool beyondAscii = false;

    void see(std::string_view line, bool first) {
        marked = marked || (first && line.starts_with(byteOrderMark));
        validUtf8 = validUtf8 && isValidUtf8(line);
        validSjis = validSjis && isValidCp932(line);
        beyondAscii = beyondAscii || std::any_of(line.begin(), line.end(), [](char c) {
                          return static_cast<unsigned char>(c) >= 0x80;
                      });
    }
    bool isUtf8() const { return marked || (validUtf8 && beyondAscii && !validSjis); }
};

std::string_view trimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void readEntry(CharacterEntries& entries, std::string_view rawLine) {
    std::string_view line = trimSpaces(rawLine);
    if (line.starts_with("REM ")) return;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    std::string_view key = line.substr(0, equals);
    Text value(line.substr(equals + 1));
    if (key == "NAME")
        entries.name = std::move(value);
    else if (key == "SNAME")
        entries.shortName = std::move(value);
    else if (int k = speechKeyIndex(key); k > 0)
        entries.speech[static_cast<std::size_t>(k - 1)] = std::move(value);
}

CharacterEntries readEntries(Context& ctx, int number) {
    CharacterEntries entries;
    EncodingCheck encoding;
    Text line;
    for (bool first = true; ctx.machine.files.readLine(number, line); first = false) {
        encoding.see(line, first);
        // A byte-order mark only ever starts a UTF-8 file; it is no part of
        // the first line.
        if (first && line.starts_with(byteOrderMark)) line.erase(0, byteOrderMark.size());
        readEntry(entries, line);
    }
    if (encoding.isUtf8()) {
        // Keys and the marks of the format are ASCII, the same in both
        // encodings: only the values need converting.
        auto toSjis = [](Text& text) { text = utf8ToCp932Lossy(text); };
        if (entries.name) toSjis(*entries.name);
        if (entries.shortName) toSjis(*entries.shortName);
        for (Text& speech : entries.speech)
            toSjis(speech);
    }
    return entries;
}

void applyEntries(PlayerRecord& player, CharacterEntries& entries) {
    if (entries.name) player.name = std::move(*entries.name);
    if (entries.shortName) player.shortName = std::move(*entries.shortName);
    for (int k = 1; k <= speechKeyCount; ++k)
        player.speech[k] = std::move(entries.speech[static_cast<std::size_t>(k - 1)]);
}

void reportMissingFile(Context& ctx, PlayerRecord& player) {
    player.characterFileState = characterFileState::notFound;
    printLine(ctx, tr(ctx, "キャラクタファイルが みつかりませんでした"_sj));
    printLine(ctx, tr(ctx, "規定のキャラクタファイルを使用します"_sj));
    waitForKey(ctx);
}

} // namespace

void loadCharacterFile(Context& ctx, int player) {
    GameState& g = ctx.state;
    PlayerRecord& slot = g.players[player];
    printLine(ctx, slot.characterFile + tr(ctx, "を読み込みます...."_sj));
    g.fileMissing = 0;
    slot.characterFileState = characterFileState::named;
    g.activityLabel = "CHRDATAFILE";
    // The command line comes in upper case, so the name on the disk may
    // differ from it in case; an exact match is preferred.
    FileSystem& files = ctx.machine.files;
    Text name = files.findIgnoringCase(slot.characterFile).value_or(slot.characterFile);
    int number = files.openForReading(name);
    if (g.fileMissing == 1) {
        reportMissingFile(ctx, slot);
        return;
    }
    if (number == 0) return;
    CharacterEntries entries = readEntries(ctx, number);
    files.close(number);
    applyEntries(slot, entries);
}

} // namespace zelkora
