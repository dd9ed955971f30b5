// The chart of the records: a bar for each game and player, in the players'
// colours and the 16-dot font, a negative mean to the left of zero, and a
// last row that says when not every player fits.
#include "platform/picture/compositor.h"
#include "program/race_records.h"
#include "program/records_chart.h"
#include "support/golden_picture.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelkora::testing {
namespace {

PlayerTally tally(const char* game, const char* name, const char* kind, int slot, long races,
                  long wins, int best, long long total) {
    return {game, name, kind, slot, races, wins, best, total};
}

struct Chart {
    TextScreen screen;
    GraphicsPlane plane;
};

std::unique_ptr<Chart> chartOf(const std::vector<PlayerTally>& tallies, long races) {
    auto chart = std::make_unique<Chart>();
    drawRecordsChart(chart->screen, chart->plane, tallies, races);
    return chart;
}

std::string rowText(const TextScreen& screen, int row) {
    std::string text;
    for (int c = 1; c <= TextScreen::columns; ++c)
        text += static_cast<char>(screen.cell(row, c).byte);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(RecordsChart, MeanAndBestOfEachPlayerInTheGamesColoursAndFont) {
    const std::vector<PlayerTally> tallies{
        tally("training", "あなた", "MAN", 1, 5, 3, 500, 2150),
        tally("training", "ぺるねちゃん", "COM", 2, 5, 1, 480, 1710),
        tally("training", "ろこなちゃん", "COM", 3, 5, 1, 460, 1205),
        tally("advanced", "あなた", "MAN", 1, 2, 0, 120, -410),
        tally("advanced", "ぺるねちゃん", "COM", 2, 2, 2, 505, 880),
    };
    auto chart = chartOf(tallies, 7);
    const Font font = Font::installed();
    auto picture = std::make_unique<Picture>();
    composePicture(*picture, chart->screen, chart->plane, font, BlinkPhase::Shown);
    expectGoldenPicture("records-chart", *picture);

    // The player's own colour marks the bar and the name; zero stands
    // between a negative mean and the best right of it.
    const int row = 9, y = (row - 1) * 16 + 8;
    EXPECT_EQ(chart->screen.cell(row, 1).colour, 2) << rowText(chart->screen, row);
    int left = -1, right = -1;
    for (int x = 0; x < GraphicsPlane::width; ++x)
        if (chart->plane.pixel(x, y) == 2) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GE(left, 0);
    EXPECT_LT(left, 20 * 8 + 40) << "the mean of -205 reaches far to the left";
    EXPECT_GT(right, left);
}

TEST(RecordsChart, PlayersThatDoNotFitAreSaidToBeLeftOut) {
    std::vector<PlayerTally> tallies;
    for (int p = 0; p < 30; ++p)
        tallies.push_back(tally("training", "player", "MAN", 1, 1, 0, p, p));
    auto chart = chartOf(tallies, 30);
    EXPECT_EQ(rowText(chart->screen, 25), "... more in zelkora --records");
    EXPECT_EQ(rowText(chart->screen, 24).substr(0, 10), "player MAN");
    auto all = chartOf({tallies.begin(), tallies.begin() + 22}, 22);
    EXPECT_EQ(rowText(all->screen, 25).substr(0, 10), "player MAN")
        << "22 players and a heading fit";
}

} // namespace
} // namespace zelkora::testing
