#include "support/game_harness.h"

#include "engine/game_flow.h"
#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"
#include "session/errors.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace zelkora::testing {

std::string sj(std::string_view text) {
    auto converted = utf8ToCp932(text);
    if (!converted) throw std::runtime_error("no CP932 form: " + std::string(text));
    return *converted;
}

std::string utf8(std::string_view cp932) {
    return cp932ToUtf8(cp932);
}

std::string firstJapanese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? lead : lead & (0x3F >> (len - 1));
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        bool kana = c >= 0x3040 && c <= 0x30FF;
        bool kanji = (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005;
        bool halfWidthKana = c >= 0xFF61 && c <= 0xFF9F; // with the half-width 。「」、
        bool punctuation = (c >= 0x3001 && c <= 0x3002) || (c >= 0x300C && c <= 0x300F);
        if (kana || kanji || halfWidthKana || punctuation) return std::string(text.substr(i, len));
        i += len;
    }
    return {};
}

std::optional<ProgramEnd> endOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

std::optional<Key> ScriptedFrontEnd::pollKey() {
    if (ahead_.empty()) return std::nullopt;
    Key key = std::move(ahead_.front());
    ahead_.pop_front();
    return key;
}

ScriptedFrontEnd& ScriptedFrontEnd::typeAhead(Key k) {
    ahead_.push_back(std::move(k));
    return *this;
}

Key ScriptedFrontEnd::waitKey() {
    ++waits;
    if (auto key = pollKey()) return *key;
    if (keys_.empty()) throw ScriptExhausted{};
    Step step = std::move(keys_.front());
    keys_.pop_front();
    if (step.hook) {
        step.hook();
        return waitKey();
    }
    return step.key;
}

std::optional<Key> ScriptedFrontEnd::waitKeyFor(std::chrono::milliseconds) {
    if (keys_.empty() && ahead_.empty()) return std::nullopt;
    return waitKey();
}

ScriptedFrontEnd& ScriptedFrontEnd::press(int times) {
    for (int i = 0; i < times; ++i)
        key(Key::character(" "));
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::type(std::string_view text) {
    std::string bytes = sj(text);
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t len = charLength(bytes, i);
        key(Key::character(bytes.substr(i, len)));
        i += len;
    }
    return enter();
}

ScriptedFrontEnd& ScriptedFrontEnd::key(Key k) {
    keys_.push_back(Step{std::move(k), {}});
    return *this;
}

ScriptedFrontEnd& ScriptedFrontEnd::check(std::function<void()> hook) {
    keys_.push_back(Step{Key{}, std::move(hook)});
    return *this;
}

TempDirectory::TempDirectory(const std::filesystem::path& parent) {
    std::string pattern = (parent / "zelkora-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

GameHarness::GameHarness(std::uint32_t seed)
    : clock(DateTime{2026, 12, 20, 9, 5, 7}, seed), machine(keys, clock, directory.path()),
      ctx(machine) {
    // A Ctrl+C asks the game's question also in tests that start past the
    // program's set-up.
    ctx.interruptHandler = handleInterrupt;
}

bool GameHarness::runProgram() {
    try {
        end = zelkora::runProgram(ctx);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

std::string GameHarness::row(int r) const {
    std::string bytes;
    for (int c = 1; c <= TextScreen::columns; ++c)
        bytes.push_back(static_cast<char>(machine.screen.cell(r, c).byte));
    std::string text = utf8(bytes);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string GameHarness::screenText() const {
    std::string text;
    for (int r = 1; r <= TextScreen::rows; ++r)
        text += row(r) + "\n";
    while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n')
        text.pop_back();
    return text;
}

int GameHarness::colourAt(int r, int column) const {
    return machine.screen.cell(r, column).colour;
}

int GameHarness::findInRow(int r, std::string_view text) const {
    std::string bytes;
    for (int c = 1; c <= TextScreen::columns; ++c)
        bytes.push_back(static_cast<char>(machine.screen.cell(r, c).byte));
    std::size_t at = bytes.find(sj(text));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string GameHarness::fileBytes(const std::string& name) const {
    std::ifstream in(directory.path() / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void GameHarness::writeFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(directory.path() / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool GameHarness::fileExists(const std::string& name) const {
    return std::filesystem::exists(directory.path() / name);
}

std::vector<std::string> GameHarness::fileLines(const std::string& name) const {
    std::string bytes = fileBytes(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(utf8(bytes.substr(start, at - start)));
    if (start < bytes.size()) lines.push_back(utf8(bytes.substr(start)));
    return lines;
}

} // namespace zelkora::testing
