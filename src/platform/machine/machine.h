// The machine the game runs on: text screen, graphics plane, keyboard (through
// a front end), files, clock and random source. The game reaches it only
// through the console helpers; the machine itself knows nothing of the game.
#pragma once

#include "platform/files/files.h"
#include "platform/machine/clock.h"
#include "platform/machine/front_end.h"
#include "platform/machine/graphics_plane.h"
#include "platform/machine/random_source.h"
#include "platform/machine/text_screen.h"

#include <optional>
#include <string>

namespace zelkora {

// The outcome of typing a line.
struct LineInput {
    bool interrupted = false; // Ctrl+C was pressed; the line is not finished
    std::string text;         // CP932 bytes as typed (so far)
};

class Machine {
  public:
    Machine(FrontEnd& frontEnd, const Clock& clock, std::filesystem::path directory = ".")
        : frontEnd_(frontEnd), clock_(clock), files(std::move(directory)),
          random(clock.seedValue()) {}

    TextScreen screen;
    GraphicsPlane plane;

    // Keyboard. A Ctrl+C, whenever it is pressed, only marks the interruption;
    // the game takes the mark at its step boundaries with takeInterrupt.
    std::optional<Key> pollKey();
    // Drops up to `most` keys typed ahead; a Ctrl+C or an end request among
    // them is taken as if it came alone.
    void discardPendingKeys(int most) {
        if (auto kept = frontEnd_.discardPendingKeys(most)) received(std::move(*kept));
    }
    Key waitKey(WaitKind kind = WaitKind::Key);
    bool interruptPending() const { return interruptPending_; }
    bool takeInterrupt() {
        bool was = interruptPending_;
        interruptPending_ = false;
        return was;
    }
    void markInterrupt() { interruptPending_ = true; }
    // The exit status of an orderly end the front end asked for (a signal, a
    // closed window). From then on every wait returns at once as after a
    // Ctrl+C, so the game reaches its next step boundary and ends there.
    std::optional<int> endRequest() const { return endRequest_; }
    // While set, a key wait is one at a page the person asked for
    // (WaitKind::Reading).
    void setReadingPages(bool reading) { readingPages_ = reading; }
    bool readingPages() const { return readingPages_; }

    // Line input with echo at the text cursor and backspace editing; `kind`
    // says what the line is for. `typed`
    // is text of the line already typed and shown before the cursor; with a
    // `lastColumn`, a character that would pass that column is not taken.
    // A finished line moves the cursor to the next row; an interrupted one
    // leaves it after the text typed so far.
    LineInput readLine(WaitKind kind = WaitKind::Line, std::string typed = {}, int lastColumn = 0);

    // Shows the screen model on the front end (the program is about to wait
    // or to end).
    void present() { frontEnd_.present(screen, plane); }

    const Clock& clock() const { return clock_; }

  private:
    FrontEnd& frontEnd_;
    const Clock& clock_;
    bool interruptPending_ = false;
    bool readingPages_ = false;
    std::optional<int> endRequest_;

    Key received(Key key);

  public:
    FileSystem files;
    RandomSource random;
    // The command-line text after the program name, in upper case.
    std::string commandLine;
};

} // namespace zelkora
