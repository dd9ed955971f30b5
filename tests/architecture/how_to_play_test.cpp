// The rules as docs/how-to-play.md and its Japanese twin give them: both
// there and linked, and their tables of figures the ones the game computes.
#include "state/laser_odds.h"
#include "state/scoring.h"
#include "support/file_contents.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelkora {
namespace {

namespace fs = std::filesystem;
using testing::fileContents;

const fs::path sourceDir = ZELKORA_SOURCE_DIR;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The cells of a table row "| a | b |", blanks around them removed.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::size_t at = row.find('|');
    while (at != std::string::npos) {
        const std::size_t next = row.find('|', at + 1);
        if (next == std::string::npos) break;
        std::string cell = row.substr(at + 1, next - at - 1);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        out.push_back(cell);
        at = next;
    }
    return out;
}

// The rows of the table under the header row `header`, without the header
// and its rule.
std::vector<std::vector<std::string>> table(const std::string& text, const std::string& header) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != header) continue;
        for (std::size_t j = i + 2; j < lines.size() && lines[j].rfind("|", 0) == 0; ++j)
            rows.push_back(cells(lines[j]));
        break;
    }
    return rows;
}

struct Page {
    const char* file;
    const char* other; // the twin it links to
    const char* hitHeader;
    const char* pointsHeader;
    const char* damageHeader;
};

const Page pages[] = {
    {"docs/how-to-play.md", "how-to-play.ja.md", "| distance | hit chance |",
     "| goal | position | position points |", "| damage received | damage penalty |"},
    {"docs/how-to-play.ja.md", "how-to-play.md", "| 距離 | 攻撃成功率 |",
     "| ゴール | 位置 | 位置点 |", "| 受けたダメージ | ダメージ点 |"},
};

TEST(HowToPlay, BothLanguagesAreThereLinkedToEachOtherAndFromTheReadme) {
    const std::string readme = fileContents(sourceDir / "README.md");
    std::vector<int> sections;
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const std::string text = fileContents(sourceDir / page.file);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.find(std::string("](") + page.other + ")"), std::string::npos);
        EXPECT_NE(readme.find(std::string("](") + page.file + ")"), std::string::npos);
        int count = 0;
        for (const std::string& line : linesOf(text))
            count += line.rfind("## ", 0) == 0;
        sections.push_back(count);
    }
    EXPECT_GE(sections[0], 10);
    EXPECT_EQ(sections[0], sections[1]) << "the twins have the same sections";
}

// Distance by distance from 0, without a gap, the chance the game gives.
TEST(HowToPlay, TheHitChanceTableIsTheGames) {
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const auto rows = table(fileContents(sourceDir / page.file), page.hitHeader);
        ASSERT_GE(rows.size(), 10u);
        int next = 0;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 2u);
            const std::size_t dash = row[0].find('-');
            ASSERT_NE(dash, std::string::npos) << row[0];
            const int from = std::stoi(row[0].substr(0, dash));
            const int to = std::stoi(row[0].substr(dash + 1));
            EXPECT_EQ(from, next) << row[0];
            for (int d = from; d <= to; ++d)
                EXPECT_EQ(hitRate(d), std::stoi(row[1])) << "distance " << d;
            EXPECT_NE(hitRate(to + 1), std::stoi(row[1])) << "the run goes on after " << to;
            next = to + 1;
        }
    }
}

TEST(HowToPlay, ThePositionPointsAndDamageTablesAreTheGames) {
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const std::string text = fileContents(sourceDir / page.file);
        testing::GameHarness h;
        GameState& g = h.ctx.state;
        const auto points = table(text, page.pointsHeader);
        ASSERT_GE(points.size(), 10u);
        for (const auto& row : points) {
            ASSERT_EQ(row.size(), 3u);
            g.rules.goal = static_cast<Int>(std::stoi(row[0]));
            EXPECT_EQ(positionPointsFor(h.ctx, std::stof(row[1])), std::stoi(row[2]))
                << "goal " << row[0] << ", position " << row[1];
        }
        const auto damage = table(text, page.damageHeader);
        ASSERT_GE(damage.size(), 5u);
        g.playerCount = 1;
        g.turn = 1;
        g.rules.goal = 500;
        for (const auto& row : damage) {
            ASSERT_EQ(row.size(), 2u);
            g.at(1, 1).damagePoints = static_cast<Int>(std::stoi(row[0]));
            computeScores(h.ctx);
            EXPECT_EQ(g.at(1, 1).damagePenalty, std::stoi(row[1])) << "damage " << row[0];
        }
    }
}

} // namespace
} // namespace zelkora
