// The terminal front end: shows the machine in any UTF-8 terminal of at least
// 80x25 and reads its keyboard in raw mode.
#pragma once

#include "platform/front_end.h"

#include <memory>
#include <string>

namespace zelkora {

class TerminalFrontEnd : public FrontEnd {
  public:
    // Takes the terminal (raw mode, hidden cursor). Returns nothing, with the
    // reason in `error`, when standard input or output is not a terminal.
    // F12 saves the picture of the screen at `screenshotScale` in the
    // current directory.
    static std::unique_ptr<TerminalFrontEnd> open(std::string& error, int screenshotScale = 1);
    // Gives the terminal back in its normal mode, the last screen left
    // visible with the cursor below it. Safe to call more than once.
    virtual void close() = 0;
};

} // namespace zelkora
