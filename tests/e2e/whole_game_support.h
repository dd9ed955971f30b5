// What the tests that play whole games in the terminal share: a private
// directory to play in, the game log read back as UTF-8 lines, and the
// screen read as a person reads it.
#pragma once

#include "e2e/tmux_session.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelkora::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Types the text and the return key, as at every prompt of the game.
void answer(TmuxSession& s, const std::string& text);

// From the title to the set-up of the training game for one person, which
// stands shown and waits for its answer.
void setUpTrainingAlone(TmuxSession& s);

// Leaves the final results with a key; when the last-placed player is a
// human, the results must stay until one more key.
void leaveTheResults(TmuxSession& s, bool humanInLastPlace);

// From the title screen that follows a game: a key, 9 and Y at the menu; then
// the program must have ended normally with the terminal as it was.
void quitFromTheTitle(TmuxSession& s);

// The text as tmux shows it. tmux draws East Asian Ambiguous characters
// (← ☆ ★ ▼ ...) one column wide; the game keeps its two-column layout by a
// blank after each of them.
std::string shown(const std::string& text);

bool contains(const std::string& text, const std::string& part);
// The race chart lies behind the text, so a blank of the game's text may
// show a braille dot pattern instead: true when a row of the screen shows
// `text` (as `shown` gives it) with any blank of it either blank or chart.
bool shows(const std::string& screen, const std::string& text);
// The screen with every braille dot pattern of the chart read as a blank.
std::string withoutChart(const std::string& screen);
// Waits until the screen `shows` the text; false after the timeout.
bool waitToShow(const TmuxSession& s, const std::string& text,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));
std::vector<std::string> splitLines(const std::string& text);
// The first row of the screen that holds `part`, or nothing.
std::optional<std::string> rowWith(const std::string& screen, const std::string& part);

// True while the card prompt waits for a human's entry: the prompt stands on
// the screen with nothing typed after it yet.
bool awaitsCard(const std::string& screen);
// The value of the speed card shown as slot `slot` (1..8) of the hand on the
// screen: "加速１２" is 12, "減速－３" is -3, "加減速０" is 0.
std::optional<int> cardValueOnScreen(const std::string& screen, int slot);

// After a key: waits until the screen differs from `before` and then holds
// still for a moment, so that the next look sees a whole screen. Returns the
// screen, or nothing when it did not change within `timeout`.
std::optional<std::string> nextSteadyScreen(const TmuxSession& s, const std::string& before,
                                            std::chrono::milliseconds timeout);

// The file's bytes: CP932 with CR LF line ends. `crlfOnly` tells whether
// every line ended with CR LF; the lines come back as UTF-8.
struct GameLogText {
    std::vector<std::string> lines;
    bool crlfOnly = false;
    bool validCp932 = false;
};
GameLogText readGameLog(const std::filesystem::path& file);

// True for the log's date line: month-day-year, two blanks, the time
// ("12-20-2026  09:05:07").
bool isDateLine(const std::string& line);

// The two numbers of a " 位置" line of the log.
std::optional<std::pair<double, double>> positionMove(const std::string& line);

} // namespace zelkora::testing
