// The terminal front end: shows the machine in any UTF-8 terminal of at least
// 80x25 and reads its keyboard in raw mode.
#pragma once

#include "platform/machine/front_end.h"

#include <memory>
#include <string>

namespace zelkora {

struct TerminalSettings {
    // How the graphics plane is shown: "auto" (what the terminal can show
    // best), "kitty", "sixel" or "braille".
    std::string graphics = "auto";
    // F12 saves the composed picture at this many times 640x400 in the
    // current directory.
    int screenshotScale = 1;
};

class TerminalFrontEnd : public FrontEnd {
  public:
    // Takes the terminal (raw mode, hidden cursor). Returns nothing, with the
    // reason in `error`, when standard input or output is not a terminal.
    static std::unique_ptr<TerminalFrontEnd> open(std::string& error,
                                                  const TerminalSettings& settings = {});
    // Gives the terminal back in its normal mode, the last screen left
    // visible with the cursor below it. Safe to call more than once.
    virtual void close() = 0;
};

} // namespace zelkora
