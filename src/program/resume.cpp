#include "program/resume.h"

#include "display/log_lines.h"
#include "platform/files/program_output.h"
#include "program/launch_options.h"

#include <utility>

namespace zelkora {
namespace {

// A log of the longest race is some ten thousand bytes.
constexpr std::uintmax_t largestLog = std::uintmax_t{16} << 20;

// What a person types to answer the interruption question: the keys of a
// line, ended by Enter or not yet.
bool isAnswerTyping(const std::vector<RecordedKey>& keys, std::size_t from) {
    for (std::size_t i = from; i < keys.size(); ++i) {
        const RecordedKey& k = keys[i];
        const bool last = i + 1 == keys.size();
        const bool typing = k.key.kind == Key::Kind::Char || k.key.kind == Key::Kind::Backspace ||
                            (last && k.key.kind == Key::Kind::Enter);
        if (k.polled || k.wait != WaitKind::Line || !typing) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A line of the log on the disk, perhaps cut short, against the same line
// written again: the date line differs in its digits only.
bool sameLine(std::string_view onDisk, std::string_view again) {
    if (onDisk == again.substr(0, onDisk.size())) return true;
    std::string_view bare = again.substr(0, again.find('\r'));
    if (!isLogDateLine(bare)) return false;
    for (std::size_t i = 0; i < onDisk.size(); ++i)
        if (onDisk[i] != again[i] && !(isDigit(onDisk[i]) && isDigit(again[i]))) return false;
    return true;
}

} // namespace

std::vector<RecordedKey> keysToPlayOn(std::vector<RecordedKey> keys) {
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys[i].key.kind != Key::Kind::Interrupt) continue;
        if (!isAnswerTyping(keys, i + 1)) break;
        // The question may itself have been asked inside another's answer.
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.end());
    }
    return keys;
}

bool continuesTheLog(std::string_view onDisk, std::string_view replayed) {
    if (onDisk.size() > replayed.size()) return false;
    for (std::size_t at = 0; at < onDisk.size();) {
        std::size_t end = replayed.find('\n', at);
        end = end == std::string_view::npos ? replayed.size() : end + 1;
        std::string_view again = replayed.substr(at, end - at);
        if (!sameLine(onDisk.substr(at, again.size()), again)) return false;
        at = end;
    }
    return true;
}

std::optional<Recording> readUnfinishedGame(const std::filesystem::path& directory,
                                            std::string& error) {
    const std::filesystem::path file = directory / unfinishedGameFile;
    if (!fileExists(file)) {
        error = "there is no game left unfinished to play on in " +
                (directory == "." ? std::string("this folder") : directory.string());
        return std::nullopt;
    }
    std::string text;
    if (!readWholeFile(file, text, error, largestRecording)) return std::nullopt;
    // Each key is written whole before the game goes on; only a crash
    // while one was written leaves half a line.
    if (!text.empty() && text.back() != '\n') text.erase(text.rfind('\n') + 1);
    std::string why;
    std::optional<Recording> recording = parseRecording(text, gameVersion, why);
    if (!recording) {
        error = file.string() + " " + why;
        return std::nullopt;
    }
    recording->keys = keysToPlayOn(std::move(recording->keys));
    return recording;
}

GameKeeping::GameKeeping(FrontEnd& below, std::string header, std::filesystem::path directory,
                         const Recording* resumed)
    : file_(std::move(directory) / unfinishedGameFile),
      recorder_(below, std::move(header), resumed ? resumed->keys : std::vector<RecordedKey>{}) {
    if (resumed) catchUp_ = std::make_unique<CatchUpFrontEnd>(recorder_, resumed->keys);
}

FrontEnd& GameKeeping::frontEnd() {
    if (catchUp_) return *catchUp_;
    return recorder_;
}

bool GameKeeping::begin(std::string& error) {
    return !catchUp_ || recorder_.keepIn(file_, error);
}

void GameKeeping::listen(Context& ctx) {
    // A game that is played again from its keys began and ended before:
    // its file is the one that is kept.
    ctx.events.gameBegun = [this](Context&) {
        std::string error;
        if (!catchingUp()) recorder_.keepIn(file_, error);
    };
    ctx.events.gameEnded = [this](Context&) {
        if (!catchingUp()) recorder_.stopKeeping();
    };
    if (catchUp_) catchUp_->onHandOver([this, &ctx] { takeUpTheLog(ctx); });
}

// What the game wrote to its log as its keys were played again was kept in
// memory; the log on the disk holds it as far as the game had come, and
// only the rest is written.
void GameKeeping::takeUpTheLog(Context& ctx) {
    FileSystem& files = ctx.machine.files;
    const GameState& g = ctx.state;
    const auto& memory = files.filesInMemory();
    const auto log = g.logFileNumber != 0 ? memory.find(g.logFileName) : memory.end();
    const std::string replayed = log != memory.end() ? log->second : std::string();
    files.continueOnDisk();
    if (g.logFileNumber == 0) return;
    std::string onDisk, error;
    if (!readWholeFile(files.directory() / g.logFileName, onDisk, error, largestLog)) {
        catchUp_->setMisfit(error);
        throw KeysEnded{};
    }
    if (!continuesTheLog(onDisk, replayed)) {
        catchUp_->setMisfit(g.logFileName + " does not begin as the game's log as far as it "
                                            "was played, and was left as it is");
        throw KeysEnded{};
    }
    files.write(g.logFileNumber, replayed.substr(onDisk.size()));
}

std::string GameKeeping::closingWords(const std::string& resumeCommand) const {
    if (failed()) {
        const int line = catchUp_->misfitLine();
        return (line > 0 ? file_.filename().string() + " line " + std::to_string(line) + ": "
                         : std::string()) +
               catchUp_->misfit() + "; the game cannot be played on";
    }
    if (recorder_.keeping())
        return "the game was left unfinished; " + resumeCommand + " plays on from there";
    if (!recorder_.failure().empty())
        return "the game cannot be played on later: " + recorder_.failure();
    return {};
}

} // namespace zelkora
