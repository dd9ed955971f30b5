#include "program/records_chart.h"

#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zelkora {
namespace {

constexpr int nameColumns = 18;
constexpr int barFirstColumn = 20;
constexpr int barLastColumn = 66;
constexpr int meanColumn = 68; // seven columns, then six for the best
constexpr int firstChartRow = 3;
// The players' colours of the game, by the slot a player first played in.
constexpr std::array<int, 3> slotColours{2, 5, 3};
constexpr int white = 7;
constexpr int yellow = 6;
constexpr std::uint16_t dotted = 0xCCCC;

int leftOf(int column) {
    return (column - 1) * GraphicsPlane::cellWidth;
}

int topOf(int row) {
    return (row - 1) * GraphicsPlane::cellHeight;
}

// The CP932 form of a text, cut to `columns` columns without halving a
// character.
std::string cutTo(const std::string& utf8, int columns) {
    std::string text = utf8ToCp932Lossy(utf8);
    std::size_t end = 0;
    while (end < text.size() && end + charLength(text, end) <= static_cast<std::size_t>(columns))
        end += charLength(text, end);
    return text.substr(0, end);
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

double meanOf(const PlayerTally& t) {
    return static_cast<double>(t.total) / static_cast<double>(t.races);
}

// Scores to the pixels of the bars: the range holds every mean and best
// score, and zero.
class Scale {
  public:
    explicit Scale(const std::vector<PlayerTally>& tallies) {
        for (const PlayerTally& t : tallies) {
            low_ = std::min(low_, std::floor(meanOf(t)));
            high_ = std::max(high_, static_cast<double>(t.best));
        }
        if (high_ <= low_) high_ = low_ + 1;
    }
    int x(double score) const {
        const int left = leftOf(barFirstColumn), right = leftOf(barLastColumn + 1) - 1;
        return left +
               static_cast<int>(std::lround((score - low_) * (right - left) / (high_ - low_)));
    }
    int low() const { return static_cast<int>(low_); }
    int high() const { return static_cast<int>(high_); }

  private:
    double low_ = 0;
    double high_ = 0;
};

void printAt(TextScreen& screen, int row, int column, int colour, const std::string& cp932) {
    screen.locate(row, column);
    screen.setColour(static_cast<Colour>(colour));
    screen.print(cp932);
}

// A bar of the mean and the frame of the best, from zero to each.
void drawBars(GraphicsPlane& plane, int row, int zero, int mean, int best, int colour) {
    const int top = topOf(row);
    plane.box(std::min(zero, best), top + 2, std::max(zero, best), top + 13, colour);
    plane.filledBox(std::min(zero, mean), top + 4, std::max(zero, mean), top + 11, colour);
}

// The title, what the bars mean, and the scale's ends with its zero.
void drawHeading(TextScreen& screen, GraphicsPlane& plane, const Scale& scale, long races) {
    printAt(screen, 1, 1, white,
            "ZELKORA RECORDS   " + std::to_string(races) + (races == 1 ? " race" : " races"));
    plane.filledBox(leftOf(1), topOf(2) + 4, leftOf(3) - 2, topOf(2) + 11, white);
    printAt(screen, 2, 4, white, "mean");
    plane.box(leftOf(9), topOf(2) + 2, leftOf(11) - 2, topOf(2) + 13, white);
    printAt(screen, 2, 12, white, "best");
    const std::string low = std::to_string(scale.low()), high = std::to_string(scale.high());
    const int highColumn = barLastColumn + 1 - static_cast<int>(high.size());
    const int zeroColumn = scale.x(0) / GraphicsPlane::cellWidth + 1;
    printAt(screen, 2, barFirstColumn, white, low);
    if (zeroColumn > barFirstColumn + static_cast<int>(low.size()) && zeroColumn + 1 < highColumn)
        printAt(screen, 2, zeroColumn, white, "0");
    printAt(screen, 2, highColumn, white, high);
    printAt(screen, 2, meanColumn, white, "   mean  best");
}

void drawPlayer(TextScreen& screen, GraphicsPlane& plane, const Scale& scale, int row,
                const PlayerTally& t) {
    const int colour = slotColours[static_cast<std::size_t>((t.slot - 1) % 3)];
    printAt(screen, row, 1, colour, cutTo(t.name + " " + t.kind, nameColumns));
    drawBars(plane, row, scale.x(0), scale.x(meanOf(t)), scale.x(t.best), colour);
    printAt(screen, row, meanColumn, white,
            rightAligned(tenths(t.total, t.races), 7) + rightAligned(std::to_string(t.best), 6));
}

} // namespace

void drawRecordsChart(TextScreen& screen, GraphicsPlane& plane,
                      const std::vector<PlayerTally>& tallies, long races) {
    const Scale scale(tallies);
    drawHeading(screen, plane, scale, races);
    // Each game has its heading, and a blank row before it but the first.
    auto headingRows = [&](std::size_t i) {
        return i == 0 ? 1 : tallies[i].game != tallies[i - 1].game ? 2 : 0;
    };
    int rowsWanted = 0;
    for (std::size_t i = 0; i < tallies.size(); ++i)
        rowsWanted += headingRows(i) + 1;
    const bool allFit = firstChartRow + rowsWanted - 1 <= TextScreen::rows;
    const int lastRow = allFit ? TextScreen::rows : TextScreen::rows - 1;
    int row = firstChartRow;
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (row + headingRows(i) > lastRow) break;
        if (headingRows(i) > 0) {
            row += headingRows(i) - 1;
            printAt(screen, row++, 1, yellow, utf8ToCp932Lossy(tallies[i].game));
        }
        drawPlayer(screen, plane, scale, row++, tallies[i]);
    }
    if (row > firstChartRow)
        plane.line(scale.x(0), topOf(firstChartRow), scale.x(0), topOf(row) - 1, white, dotted);
    if (!allFit) printAt(screen, TextScreen::rows, 1, white, "... more in zelkora --records");
}

} // namespace zelkora
