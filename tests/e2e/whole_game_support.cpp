#include "e2e/whole_game_support.h"

#include <gtest/gtest.h>

#include "platform/text/text_encoding.h"
#include "support/file_contents.h"
#include "support/menu_prompt.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zelkora::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelkora-e2e-XXXXXX");
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void answer(TmuxSession& s, const std::string& text) {
    s.type(text);
    s.key("Enter");
}

void leaveTheResults(TmuxSession& s, bool humanInLastPlace) {
    s.type("x");
    if (!humanInLastPlace) return;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(contains(s.screen(), "ゴール寸前でとめる「寸止め」ゲーム")) << s.screen();
    s.type("x");
}

void setUpTrainingAlone(TmuxSession& s) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(s.waitFor("HITANY", 20s)) << s.screen();
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("   No:1?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("0.or[RET].終了?")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("プレーヤー人数を決めてください")) << s.screen();
    answer(s, "1");
    ASSERT_TRUE(s.waitFor("参加人数は 1 人です")) << s.screen();
}

void quitFromTheTitle(TmuxSession& s) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(s.waitFor("ゴール寸前でとめる「寸止め」ゲーム", 20s)) << s.screen();
    ASSERT_TRUE(s.waitFor("HITANY"));
    s.type("x");
    ASSERT_TRUE(s.waitFor(menuPrompt)) << s.screen();
    answer(s, "9");
    ASSERT_TRUE(s.waitFor("ほんとうにゼルコラを終わりますか？([Y]/N)")) << s.screen();
    answer(s, "Y");
    ASSERT_TRUE(s.waitForExit(20s)) << s.screen();
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_FALSE(s.settingsBefore().empty());
    EXPECT_EQ(s.settingsAfter(), s.settingsBefore());
}

std::string shown(const std::string& text) {
    static const std::array<std::string, 8> ambiguous{"←", "→", "↑", "↓", "☆", "★", "▼", "○"};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool found = false;
        for (const std::string& a : ambiguous)
            if (text.compare(i, a.size(), a) == 0) {
                out += a + " ";
                i += a.size();
                found = true;
                break;
            }
        if (!found) out += text[i++];
    }
    return out;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

namespace {

bool isBrailleAt(const std::string& text, std::size_t at) {
    // U+2800..U+28FF are E2 A0 80 .. E2 A3 BF in UTF-8.
    return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xE2 &&
           (static_cast<unsigned char>(text[at + 1]) & 0xFC) == 0xA0;
}

bool showsAt(const std::string& row, std::size_t at, const std::string& text) {
    for (char c : text) {
        if (at >= row.size()) return false;
        if (c == ' ' && isBrailleAt(row, at)) {
            at += 3;
            continue;
        }
        if (row[at] != c) return false;
        ++at;
    }
    return true;
}

} // namespace

bool shows(const std::string& screen, const std::string& text) {
    std::string wanted = shown(text);
    for (const std::string& row : splitLines(screen))
        for (std::size_t at = 0; at < row.size(); ++at)
            if (showsAt(row, at, wanted)) return true;
    return false;
}

std::string withoutChart(const std::string& screen) {
    std::string text;
    for (std::size_t at = 0; at < screen.size();) {
        if (isBrailleAt(screen, at)) {
            text += ' ';
            at += 3;
        } else {
            text += screen[at++];
        }
    }
    return text;
}

bool waitToShow(const TmuxSession& s, const std::string& text, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (shows(s.screen(), text)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::optional<std::string> rowWith(const std::string& screen, const std::string& part) {
    for (const std::string& row : splitLines(screen))
        if (contains(row, part)) return row;
    return std::nullopt;
}

bool awaitsCard(const std::string& screen) {
    const std::string prompt = "どのカードを切りますか？";
    auto row = rowWith(screen, prompt);
    if (!row) return false;
    std::string rest = row->substr(row->find(prompt) + prompt.size());
    for (std::size_t at = 0; at < rest.size();)
        if (rest[at] == ' ' || rest[at] == '|')
            ++at;
        else if (isBrailleAt(rest, at))
            at += 3;
        else
            return false;
    return true;
}

namespace {

const std::array<std::string, 10> fullWidthDigits{"０", "１", "２", "３", "４",
                                                  "５", "６", "７", "８", "９"};

// The full-width digits at `at`, as a number; `at` moves past them.
std::optional<int> fullWidthNumber(const std::string& text, std::size_t& at) {
    std::optional<int> value;
    for (bool more = true; more;) {
        more = false;
        for (int d = 0; d < 10; ++d)
            if (text.compare(at, fullWidthDigits[d].size(), fullWidthDigits[d]) == 0) {
                value = value.value_or(0) * 10 + d;
                at += fullWidthDigits[d].size();
                more = true;
                break;
            }
    }
    return value;
}

bool startsWith(const std::string& text, std::size_t at, const std::string& part) {
    return text.compare(at, part.size(), part) == 0;
}

} // namespace

std::optional<int> cardValueOnScreen(const std::string& screen, int slot) {
    const std::string label = fullWidthDigits.at(static_cast<std::size_t>(slot)) + "／";
    for (std::size_t at = screen.find(label); at != std::string::npos;
         at = screen.find(label, at + 1)) {
        std::size_t name = at + label.size();
        if (startsWith(screen, name, "加減速")) {
            name += std::string("加減速").size();
            return fullWidthNumber(screen, name);
        }
        if (startsWith(screen, name, "加速")) {
            name += std::string("加速").size();
            return fullWidthNumber(screen, name);
        }
        if (startsWith(screen, name, "減速－")) {
            name += std::string("減速－").size();
            auto value = fullWidthNumber(screen, name);
            if (value) return -*value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> nextSteadyScreen(const TmuxSession& s, const std::string& before,
                                            std::chrono::milliseconds timeout) {
    using namespace std::chrono_literals;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string now = s.screen();
    while (now == before) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(50ms);
        now = s.screen();
    }
    for (;;) {
        std::this_thread::sleep_for(150ms);
        std::string again = s.screen();
        if (again == now) return now;
        now = again;
    }
}

GameLogText readGameLog(const std::filesystem::path& file) {
    const std::string text = fileContents(file);
    GameLogText log;
    log.crlfOnly = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) log.crlfOnly = false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) log.crlfOnly = false;
    }
    log.validCp932 = true;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         start = end + 2, end = text.find("\r\n", start)) {
        std::string line = cp932ToUtf8(text.substr(start, end - start));
        if (contains(line, "\xEF\xBF\xBD")) log.validCp932 = false;
        log.lines.push_back(line);
    }
    return log;
}

std::optional<std::pair<double, double>> positionMove(const std::string& line) {
    const std::string head = " 位置", arrow = "→";
    if (line.rfind(head, 0) != 0) return std::nullopt;
    std::size_t split = line.find(arrow);
    if (split == std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        std::string from = line.substr(head.size(), split - head.size());
        std::string to = line.substr(split + arrow.size());
        double a = std::stod(from, &used);
        if (used != from.size()) return std::nullopt;
        double b = std::stod(to, &used);
        if (used != to.size()) return std::nullopt;
        return std::pair{a, b};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool isDateLine(const std::string& line) {
    const std::string form = "00-00-0000  00:00:00";
    if (line.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        bool digit = line[i] >= '0' && line[i] <= '9';
        if (form[i] == '0' ? !digit : line[i] != form[i]) return false;
    }
    return true;
}

} // namespace zelkora::testing
