// Runs the game in-process: scripted keys, a fixed clock and seed, and a
// temporary working directory; reads back the screen, the plane and files.
#pragma once

#include "platform/machine/clock.h"
#include "platform/machine/front_end.h"
#include "platform/machine/machine.h"
#include "state/context.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkora::testing {

// Thrown when the game waits for a key after the script has run out.
struct ScriptExhausted {};

// Delivers scripted keys only when the game waits for one, so discarding
// pending keys never eats a key meant for a later wait. Keys typed ahead are
// pending at once: the next wait takes them first, unless the game discards
// them.
class ScriptedFrontEnd final : public FrontEnd {
  public:
    void present(const TextScreen&, const GraphicsPlane&) override { ++presents; }
    std::optional<Key> pollKey() override;
    Key waitKey() override;
    // No time passes in a script: the next scripted key, or at once nothing
    // when the script has run out.
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override;
    void showCursor(bool visible) override { cursorShown = visible; }
    void expectWait(WaitKind kind) override { wait = kind; }

    // Any key for a key wait.
    ScriptedFrontEnd& press(int times = 1);
    // A line: its UTF-8 text as CP932 characters, then Enter.
    ScriptedFrontEnd& type(std::string_view utf8);
    ScriptedFrontEnd& enter() { return key(Key::of(Key::Kind::Enter)); }
    ScriptedFrontEnd& interrupt() { return key(Key::of(Key::Kind::Interrupt)); }
    ScriptedFrontEnd& key(Key k);
    // Runs `hook` when the game waits for the next key, before that key is
    // delivered (to look at the screen at that moment).
    ScriptedFrontEnd& check(std::function<void()> hook);
    // A key typed before the game asks for one (from a check hook: while
    // the game is busy after that wait).
    ScriptedFrontEnd& typeAhead(Key k);

    std::size_t pending() const { return keys_.size(); }
    std::size_t typedAhead() const { return ahead_.size(); }
    int waits = 0;
    int presents = 0;
    // What the game waits for now: a key, a key of a line or of a number.
    WaitKind wait = WaitKind::Key;
    bool cursorShown = false; // a line is being typed

  private:
    struct Step {
        Key key;
        std::function<void()> hook;
    };
    std::deque<Step> keys_;
    std::deque<Key> ahead_;
};

// A temporary directory that is removed with its files at the end.
class TempDirectory {
  public:
    TempDirectory() : TempDirectory(std::filesystem::temp_directory_path()) {}
    explicit TempDirectory(const std::filesystem::path& parent);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct GameHarness {
    explicit GameHarness(std::uint32_t seed = 12345);

    TempDirectory directory;
    FixedClock clock;
    ScriptedFrontEnd keys;
    Machine machine;
    Context ctx;

    // Runs the whole program until it ends or the script runs out.
    // Returns true when the program ended by itself.
    bool runProgram();

    // A row of the text screen as UTF-8, trailing blanks removed.
    std::string row(int r) const;
    // The whole text screen, rows joined by newlines (trailing blank rows cut).
    std::string screenText() const;
    int colourAt(int r, int column) const;
    // The column (1..80) where `utf8` first starts in row r, or 0.
    int findInRow(int r, std::string_view utf8) const;
    int pixel(int x, int y) const { return machine.plane.pixel(x, y); }

    // A file of the working directory, byte for byte.
    std::string fileBytes(const std::string& name) const;
    void writeFile(const std::string& name, std::string_view bytes) const;
    bool fileExists(const std::string& name) const;
    // A CP932 file as UTF-8 lines (split at CR LF).
    std::vector<std::string> fileLines(const std::string& name) const;

    ProgramEnd end;
};

// How a step ended the program: nothing when it returned normally.
std::optional<ProgramEnd> endOf(const std::function<void()>& step);

// CP932 bytes of a UTF-8 text.
std::string sj(std::string_view utf8);
// UTF-8 text of CP932 bytes.
std::string utf8(std::string_view cp932);
// The first kana, kanji or Japanese punctuation mark (、。「」『』) of a UTF-8
// text, full or half width, or empty.
std::string firstJapanese(std::string_view utf8);

} // namespace zelkora::testing
