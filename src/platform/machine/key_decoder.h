// Turns the bytes a terminal sends into keys of the game. An escape sequence
// of a cursor or function key arrives within a few milliseconds; an Esc with
// nothing after it for a while is the Esc key itself.
#pragma once

#include "platform/machine/keyboard.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

struct TerminalInput {
    enum class Kind {
        Key,            // a key for the game
        Repaint,        // Ctrl+L
        Suspend,        // Ctrl+Z
        CursorPosition, // the answer to CSI 6 n: row, column
        ModeReport,     // the answer to DECRQM: mode, value
        GraphicsReply,  // the answer to a kitty graphics query: first 1 for OK
        Attributes,     // the primary device attributes: first 1 when sixel is among them
        CellPixels,     // the answer to CSI 16 t: height, width of a cell in pixels
        WindowPixels,   // the answer to CSI 14 t: height, width of the text area in pixels
        SixelLimit,     // the answer to XTSMGRAPHICS: width, height of the largest sixel image
                        // (0, 0 when the terminal could not say)
    };
    Kind kind = Kind::Key;
    zelkora::Key key;
    int first = 0;
    int second = 0;
};

class KeyDecoder {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // How long the rest of a sequence may take after its first bytes.
    static constexpr std::chrono::milliseconds sequenceWait{25};

    void feed(std::string_view bytes, TimePoint now);
    // The next input that is complete, or one that waited long enough.
    std::optional<TerminalInput> next(TimePoint now);
    // When an incomplete sequence will be given up; nothing when none waits.
    std::optional<TimePoint> deadline() const;

  private:
    std::optional<TerminalInput> escape(bool expired);
    std::optional<TerminalInput> controlSequence(bool expired);
    std::optional<TerminalInput> applicationCommand(bool expired);
    std::optional<TerminalInput> utf8Character(bool expired);
    TerminalInput take(std::size_t length, TerminalInput input);

    std::string pending_;
    TimePoint lastBytes_{};
};

} // namespace zelkora
